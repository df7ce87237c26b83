#pragma once

#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

namespace tailgate {

struct PoolContext;

// Starting a new season, after two confirmations.
class NewSeasonWindow final : public QDialog {
    Q_OBJECT

public:
    explicit NewSeasonWindow(PoolContext& context, QWidget* parent = nullptr);

private:
    void onProceed();
    // Backs up the season; a data file that cannot be read is left out of
    // the backup (and so lost) only when the user agrees twice. False when
    // the season was not backed up and nothing may be deleted.
    bool backUpSeason(std::filesystem::path& backup, std::vector<std::string>& files);
    bool agreeToLoseUnreadable(const std::string& file, const std::string& reason);

    PoolContext& m_context;
};

}  // namespace tailgate
