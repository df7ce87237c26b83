/*
 * Stores the sports box in two binary files of 20-byte records: the player list, and a grid
 * holding every box of every week. Each week's digits and game number live in the settings file
 * instead. A record is the name fitted to the name width in Windows-1252, followed by a two-byte
 * little-endian ID, and the grid runs in week order with boxes 0 to 99 within each week. Loads
 * decode only after the read succeeds, and saves refuse to overwrite a file marked unread.
 */
#include "model/sportsbox/sports_box_files.h"

#include "model/files/pool_folder.h"
#include "model/files/profile_file.h"
#include "model/files/season_load.h"
#include "model/season/settings_keys.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace tailgate {
namespace {

constexpr std::size_t kIdAt = NameLength;

std::filesystem::path PlayersFile(const PoolFolder& folder)
{
    return folder.path() / "SBPlayer.dat";
}

std::filesystem::path GridFile(const PoolFolder& folder)
{
    return folder.path() / "SportBox.Dat";
}

void AppendRecord(std::string& bytes, const BoxOwner& owner)
{
    bytes += Utf8ToCp1252(FitToWidth(owner.Name, NameLength));
    const auto id = static_cast<std::uint16_t>(owner.Id);
    bytes += static_cast<char>(id & 0xFF);
    bytes += static_cast<char>(id >> 8);
}

BoxOwner RecordAt(std::string_view bytes, std::size_t offset)
{
    BoxOwner owner;
    owner.Name = Cp1252ToUtf8(bytes.substr(offset, NameLength));
    const auto low = static_cast<std::uint8_t>(bytes[offset + kIdAt]);
    const auto high = static_cast<std::uint8_t>(bytes[offset + kIdAt + 1]);
    // The bytes are read as unsigned before they are combined, so a high low byte does not
    // sign-extend: 0x2A, 0x01 gives 298, and 0xFF, 0xFF gives -1 after the cast.
    owner.Id = static_cast<std::int16_t>(low | (high << 8));
    return owner;
}

std::string Key(std::string_view prefix, int week)
{
    // Settings keys join the prefix and the 1-based week, so "Top" and 3 give "Top3".
    return std::string(prefix).append(std::to_string(week));
}

}  // namespace

std::string EncodeBoxRecords(const std::vector<BoxOwner>& records)
{
    std::string bytes;
    bytes.reserve(records.size() * BoxRecordSize);
    for (const BoxOwner& owner : records)
        AppendRecord(bytes, owner);
    return bytes;
}

std::vector<BoxOwner> DecodeBoxRecords(std::string_view bytes)
{
    std::vector<BoxOwner> records;
    // Only whole records are read: 45 bytes give two records, and the last 5 bytes are dropped.
    for (std::size_t offset = 0; offset + BoxRecordSize <= bytes.size(); offset += BoxRecordSize)
        records.push_back(RecordAt(bytes, offset));
    return records;
}

std::string EncodeBoxGrid(const BoxGrid& grid)
{
    std::string bytes;
    bytes.reserve(SportsBoxFileSize);
    for (const BoxWeek& week : grid) {
        for (const BoxOwner& owner : week.boxes)
            AppendRecord(bytes, owner);
    }
    return bytes;
}

void DecodeBoxGrid(std::string_view bytes, BoxGrid& grid)
{
    // Record r belongs to week r / 100 and box r % 100, mirroring EncodeBoxGrid's order, so record
    // 250 is box 50 of the third week. Every box is assigned, so no earlier content survives a
    // short file.
    for (std::size_t record = 0; record < NumWeeks * BoxesPerWeek; ++record) {
        const std::size_t offset = record * BoxRecordSize;
        grid[record / BoxesPerWeek].boxes[record % BoxesPerWeek]
            = offset + BoxRecordSize <= bytes.size() ? RecordAt(bytes, offset) : BoxOwner{};
    }
}

std::vector<DamagedFile> InspectSportsBoxFiles(const PoolFolder& folder)
{
    std::vector<DamagedFile> damaged;
    struct stat info { };
    // A missing or non-regular file is not reported; only a players file whose length is not a
    // multiple of the record size is.
    if (::stat(PlayersFile(folder).c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size % static_cast<off_t>(BoxRecordSize) != 0) {
        damaged.push_back({PlayersFile(folder),
                           {"SBPlayer.dat is " + std::to_string(info.st_size)
                            + " bytes long, which ends in part of a 20-byte player record (not loaded)."}});
    }
    // An empty grid file counts as whole here; only a nonzero length other than the full grid is
    // reported.
    if (::stat(GridFile(folder).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size != 0
        && info.st_size != static_cast<off_t>(SportsBoxFileSize)) {
        damaged.push_back({GridFile(folder),
                           {"SportBox.Dat is " + std::to_string(info.st_size) + " bytes long; a whole grid is "
                            + std::to_string(SportsBoxFileSize) + " bytes."}});
    }
    return damaged;
}

Status LoadBoxPlayers(BoxPlayerList& list, const PoolFolder& folder)
{
    std::string bytes;
    if (auto status = ReadDataFile(PlayersFile(folder), bytes, LoadMode::CreateMissing); !status.ok())
        return status;
    // Each decoded record is inserted into a fresh list, which sorts it among the players after
    // the clear entry, and the caller's list is replaced in one move.
    BoxPlayerList loaded;
    for (const BoxOwner& player : DecodeBoxRecords(bytes))
        loaded.insert(player);
    list = std::move(loaded);
    return Status::Ok();
}

std::int16_t HighestBoxPlayerId(const PoolFolder& folder)
{
    std::string bytes;
    if (!ReadDataFile(PlayersFile(folder), bytes, LoadMode::ReadOnly).ok())
        return 0;
    // Starting from 0 means that an empty file, or one holding only negative IDs, gives 0.
    std::int16_t highest = 0;
    for (const BoxOwner& player : DecodeBoxRecords(bytes))
        highest = std::max(highest, player.Id);
    return highest;
}

Status LoadBoxGrid(BoxGrid& grid, const PoolFolder& folder, LoadMode mode)
{
    std::string bytes;
    if (auto status = ReadDataFile(GridFile(folder), bytes, mode); !status.ok())
        return status;
    DecodeBoxGrid(bytes, grid);
    return Status::Ok();
}

void ReadBoxSettings(BoxGrid& grid, const ProfileDocument& settings)
{
    for (int week = 1; week <= NumWeeks; ++week) {
        // Keys count weeks from 1 while the grid is indexed from 0, so key "Top1" fills grid[0].
        BoxWeek& boxes = grid[static_cast<std::size_t>(week - 1)];
        boxes.top = settings.read(keys::Digits, Key("Top", week), DefaultDigits, 14);
        boxes.left = settings.read(keys::Digits, Key("Left", week), DefaultDigits, 14);
        boxes.gameNumber = settings.read(keys::GameNumber, Key("Week", week), "15", 9);
    }
}

void WriteBoxSettings(const BoxGrid& grid, ProfileDocument& settings)
{
    for (int week = 1; week <= NumWeeks; ++week) {
        const BoxWeek& boxes = grid[static_cast<std::size_t>(week - 1)];
        settings.write(keys::Digits, Key("Top", week), boxes.top);
        settings.write(keys::Digits, Key("Left", week), boxes.left);
        settings.write(keys::GameNumber, Key("Week", week), boxes.gameNumber);
    }
}

Status SaveBoxGrid(const BoxGrid& grid, const PoolFolder& folder, const UnreadBoxFiles& unread)
{
    // An unread file is never overwritten, so both the grid file and the settings stay as they
    // are.
    if (unread.grid)
        return RefuseToReplaceUnread(GridFile(folder), OpenedWith::Window);
    // The settings are updated only after the boxes file was written; a failed write returns
    // before the digits and game numbers change.
    if (auto status = WriteFileAtomically(GridFile(folder), EncodeBoxGrid(grid)); !status.ok())
        return status;
    return SettingsFile(folder.settingsFile()).update([&grid](ProfileDocument& settings) {
        WriteBoxSettings(grid, settings);
    });
}

Status SaveBoxPlayers(const BoxPlayerList& list, std::int16_t boxPlayers, const PoolFolder& folder,
                      const UnreadBoxFiles& unread)
{
    if (unread.players)
        return RefuseToReplaceUnread(PlayersFile(folder), OpenedWith::Window);
    if (auto status = SaveBoxPlayerCounter(boxPlayers, folder); !status.ok())
        return status;
    // players() leaves out the clear entry, so the file holds the players only.
    return WriteFileVia(folder.rosterTempFile(), PlayersFile(folder), EncodeBoxRecords(list.players()));
}

}  // namespace tailgate
