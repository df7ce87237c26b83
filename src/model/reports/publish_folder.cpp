/*
 * Guards the folder a publish writes into, so that only files named in its hidden list are ever
 * replaced or deleted. PublishFolder::take opens the folder, holds an exclusive flock on that
 * descriptor until the object is destroyed, and then does one of two things. If a list exists, it
 * reads it. If not, it insists the folder is empty apart from an empty members directory. The
 * publish then calls list with the names it is about to write, writes them, and calls
 * removeOutdated, which deletes earlier names not written again and rewrites the list. Every name
 * read back must pass IsPublishedName, which confines removals to the fixed pages, week PDFs and
 * member pages.
 */
#include "model/reports/publish_folder.h"

#include "model/files/profile_file.h"
#include "model/season/settings_keys.h"
#include "model/text/plain_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

// ParsePublishedList refuses any text that does not begin with this line and a newline, so a list
// of another format, or a foreign file, is never read as names.
constexpr std::string_view kListHeader = "Tailgate published pages 1";
// The largest list take will read.
constexpr std::size_t kMaxListBytes = 4u * 1024 * 1024;
constexpr std::string_view kMembers = "members/";
constexpr std::array<std::string_view, 7> kPageNames
    = {"index.html", "standings.html", "matrix.html", "results.html", "poolroom.html", "picksheet.html", "style.css"};

// Also caps the length at six characters, so ParseWhole never sees a long digit run. An empty part
// is refused.
bool AllDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<ID>" or "<ID>-<n>", the ID possibly negative (a damaged roster's).
bool IsMemberStem(std::string_view stem)
{
    // Only one leading minus is dropped. "-12-2" becomes "12-2", which splits into "12" and "2",
    // both digits, so it is accepted. "12-" fails because the part after the dash is empty.
    if (stem.starts_with('-'))
        stem.remove_prefix(1);
    const auto dash = stem.find('-');
    return AllDigits(stem.substr(0, dash)) && (dash == std::string_view::npos || AllDigits(stem.substr(dash + 1)));
}

bool IsWeekPdf(std::string_view name)
{
    int week = 0;
    // The digits sit between "week" and ".pdf": "week7.pdf" gives 7 and is accepted. "week0.pdf"
    // and "week25.pdf" fail the range, and "week.pdf" fails because the middle is empty.
    return name.starts_with("week") && name.ends_with(".pdf") && AllDigits(name.substr(4, name.size() - 8))
        && ParseWhole(name.substr(4, name.size() - 8), week) && week >= 1 && week <= 24;
}

// The name a temporary file of a killed save was to replace.
std::string SavedName(const std::string& temporary)
{
    // Keeps what precedes the last ".saving-": "index.html.saving-1" gives "index.html".
    return temporary.substr(0, temporary.rfind(".saving-"));
}

}  // namespace

bool IsPublishedName(std::string_view name)
{
    if (name.starts_with(kMembers)) {
        const std::string_view page = name.substr(kMembers.size());
        // The stem is what remains after ".html" is cut off, and it may hold only an ID and an
        // optional "-n". So no deeper path or other file name under members/ passes.
        return page.ends_with(".html") && IsMemberStem(page.substr(0, page.size() - 5));
    }
    return std::ranges::find(kPageNames, name) != kPageNames.end() || IsWeekPdf(name);
}

std::string PublishedListText(const std::vector<std::string>& names)
{
    std::string text = std::string(kListHeader) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

Status ParsePublishedList(std::string_view text, std::vector<std::string>& names)
{
    names.clear();
    if (!text.starts_with(std::string(kListHeader) + "\n"))
        return Status::Failure("it is not a list of published pages");
    text.remove_prefix(kListHeader.size() + 1);
    for (int line = 2; !text.empty(); ++line) {
        const auto end = text.find('\n');
        const std::string_view name = text.substr(0, end);
        // Every name must end with a newline, so a last line cut short is refused like a foreign
        // name. Repeated names are accepted.
        if (end == std::string_view::npos || !IsPublishedName(name))
            return Status::Failure("line " + std::to_string(line) + " names no page a publish writes");
        names.emplace_back(name);
        text.remove_prefix(end + 1);
    }
    return Status::Ok();
}

PublishFolder::~PublishFolder()
{
    // Closing the descriptor also releases the flock taken on it.
    if (m_lock >= 0)
        ::close(m_lock);
}

Status PublishFolder::take()
{
    m_lock = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lock < 0)
        return Status::Failure("Could not open " + QuotedPath(m_folder) + ": " + std::strerror(errno) + ".");
    // Non-blocking, so a second publish into the same folder fails at once instead of waiting.
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return Status::Failure("Another publish is writing into " + QuotedPath(m_folder)
                               + "; try again when it is done.");
    const auto listPath = m_folder / PublishedListName;
    struct stat info { };
    // lstat does not follow a link, so a symlink carrying the list's name fails the S_ISREG check
    // and stops the publish.
    if (::lstat(listPath.c_str(), &info) == 0) {
        std::optional<std::string> text;
        Status status = S_ISREG(info.st_mode) ? ReadFileIfExists(listPath, text, kMaxListBytes)
                                              : Status::Failure("it is not a regular file");
        if (status.ok() && text)
            status = ParsePublishedList(*text, m_earlier);
        if (!status.ok())
            return Status::Failure(QuotedPath(listPath) + ", the list of the pages published here, cannot be read ("
                                   + status.message() + "); nothing was published.");
        // Once the list is known, the folder is ours, and leftovers of any kind of page may go.
        removeLeftovers(false);
        return Status::Ok();
    }
    // Never published here: the folder must hold nothing that could be
    // replaced (an empty "members" left by a publish that failed is none,
    // nor is the list's temporary file from a publish killed writing it).
    removeLeftovers(true);
    std::error_code error;
    // The first entry that is not an empty members directory refuses the folder. A symlink called
    // members counts as foreign, as does a members directory with anything in it.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        const bool emptyMembers = it->path().filename() == "members" && !it->is_symlink(ignored)
            && std::filesystem::is_empty(it->path(), ignored);
        if (!emptyMembers)
            return Status::Failure(QuotedPath(m_folder) + " holds files this program did not publish ("
                                   + QuotedPath(it->path().filename())
                                   + " among them); nothing was published. Choose an empty folder or a new one.");
    }
    if (error)
        return Status::Failure("Could not read " + QuotedPath(m_folder) + ": " + error.message() + ".");
    return Status::Ok();
}

void PublishFolder::removeLeftovers(bool listOnly) const
{
    for (const std::string& sub : {std::string(), std::string(kMembers)}) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_folder / sub, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            std::error_code ignored;
            // Only regular files with a temporary-save name are considered. Links and directories
            // are never removed.
            if (!IsTemporarySaveName(name) || it->is_symlink(ignored) || !it->is_regular_file(ignored))
                continue;
            const std::string saved = SavedName(name);
            // The sub-folder prefix is part of the check, so a leftover in members/ must save a
            // member page. The list's own leftover is removed only at the top. Removal errors are
            // ignored.
            if ((!listOnly && IsPublishedName(sub + saved)) || (sub.empty() && saved == PublishedListName))
                std::filesystem::remove(it->path(), ignored);
        }
    }
}

Status PublishFolder::list(const std::vector<std::string>& names)
{
    // Earlier names come first, then each new name not already listed, so a name is never listed
    // twice by this step.
    std::vector<std::string> listed = m_earlier;
    for (const std::string& name : names) {
        if (std::ranges::find(listed, name) == listed.end())
            listed.push_back(name);
    }
    const std::string text = PublishedListText(listed);
    // m_earlier changes only after the write succeeds, so it always matches the list on disk.
    if (auto status = WriteFilesTogether({{m_folder / PublishedListName, text}}); !status.ok())
        return status;
    m_earlier = std::move(listed);
    return Status::Ok();
}

Status PublishFolder::removeOutdated(const std::vector<std::string>& written)
{
    const std::set<std::string> now(written.begin(), written.end());
    std::vector<std::string> kept;
    for (const std::string& name : m_earlier) {
        // Each publish writes only its own week's PDF, so the PDFs of other weeks stay in place
        // and stay listed.
        if (now.contains(name) || IsWeekPdf(name)) {
            kept.push_back(name);
            continue;
        }
        const auto path = m_folder / name;
        // A file already gone counts as removed. Any other failure returns before the list is
        // rewritten, so the list still names every earlier file.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return Status::Failure("The pages were published, but " + QuotedPath(path)
                                   + " could not be removed: " + std::strerror(errno) + ".");
    }
    // Clearing first makes list write exactly the kept names, without duplicates, dropping the
    // removed ones.
    m_earlier.clear();
    return list(kept);
}

std::string ReadPublishFolder(const ProfileDocument& settings)
{
    return settings.read(keys::Publish, keys::PublishFolder, "", 1024);
}

void WritePublishFolder(const std::filesystem::path& folder, ProfileDocument& settings)
{
    settings.write(keys::Publish, keys::PublishFolder, folder.string());
}

}  // namespace tailgate
