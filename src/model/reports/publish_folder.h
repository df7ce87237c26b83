#pragma once

#include "model/files/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tailgate {

// A publish writes into a folder the organiser chose, which may hold other
// things: it keeps a list of the files it wrote (a hidden file in the
// folder) and replaces or removes only those. A folder without the list is
// taken only when empty.

inline constexpr std::string_view PublishedListName = ".tailgate-pages";

// A name a publish writes: the pages, the stylesheet, "week<W>.pdf" and
// "members/<ID>.html" (a repeated ID's "<ID>-2.html"). Anything else in a
// list is refused, so a list that was altered cannot name other files.
bool IsPublishedName(std::string_view name);

std::string PublishedListText(const std::vector<std::string>& names);
Status ParsePublishedList(std::string_view text, std::vector<std::string>& names);

// The folder, held for one publish at a time from `take` until the object
// goes.
class PublishFolder {
public:
    explicit PublishFolder(std::filesystem::path folder) : m_folder(std::move(folder)) { }
    ~PublishFolder();
    PublishFolder(const PublishFolder&) = delete;
    PublishFolder& operator=(const PublishFolder&) = delete;

    // Refuses a folder another publish is writing into, and one that holds
    // files without a list of them; reads the list and removes what killed
    // publishes left (their temporary files).
    Status take();

    // The files earlier publishes wrote, as their list says.
    [[nodiscard]] const std::vector<std::string>& earlier() const { return m_earlier; }

    // Lists `names` as the folder's, with the earlier ones still there.
    Status list(const std::vector<std::string>& names);

    // Removes the earlier files this publish did not write again, except
    // the PDFs of other weeks, and lists what is left.
    Status removeOutdated(const std::vector<std::string>& written);

private:
    // Removes the temporary files killed publishes left: of the list only,
    // or of every page too once the folder is known to be ours.
    void removeLeftovers(bool listOnly) const;

    std::filesystem::path m_folder;
    int m_lock = -1;
    std::vector<std::string> m_earlier;
};

class ProfileDocument;

// The folder Publish Week put the pages in last ("" when none), and the
// remembering of it.
std::string ReadPublishFolder(const ProfileDocument& settings);
void WritePublishFolder(const std::filesystem::path& folder, ProfileDocument& settings);

}  // namespace tailgate
