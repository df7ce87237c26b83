/*
 * Converts the season data between in-memory records and the fixed byte layouts of Game.dat and
 * Pool.dat. Encoding puts each field at a fixed offset, with multi-byte values low byte first and
 * pick grids stored week-fastest. Decoding reverses this and reports damage, such as wrong lengths
 * or team numbers beyond the table, into an optional list that shows ten findings and then a
 * count. Loads read through the file helpers and decode. Saves lay the encoded bytes over the
 * file's current contents and write atomically, while RewritePool writes exactly the encoded bytes
 * and reloads memory from them.
 */
#include "model/files/data_files.h"

#include "model/text/text_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <optional>

namespace tailgate {
namespace {

// Offsets within a Game.dat record.
enum GameOffset : std::size_t {
    kHomeTeam = 0,
    kAwayTeam = 1,
    kHomeScore = 2,
    kAwayScore = 3,
    kWinScore = 4,
    kLoseScore = 5,
    // Each spread is a 4-byte float, so the home spread fills bytes 6 to 9 and the away spread
    // bytes 10 to 13.
    kHomeSpread = 6,
    kAwaySpread = 10,
    kWinner = 14,
    kLoser = 15,
    kSpreadWinner = 16,
    kSpreadLoser = 17,
    kReserved = 18,
};

// Offsets within a Pool.dat record.
enum PlayerOffset : std::size_t {
    kName = 0,
    kPicks = 18,
    kConf = 418,
    // The id takes two bytes, 818 and 819, so the tiebreaks start at 820.
    kPlayerId = 818,
    kTiebreak = 820,
};

// The two 400-byte grids and the tiebreaks fill the record exactly.
static_assert(kConf - kPicks == PickWeeks * PickGames && kPlayerId - kConf == PickWeeks * PickGames);
static_assert(kTiebreak + PickWeeks == PlayerRecordSize);

// Offsets must lie inside `bytes`, because string_view's operator[] does no bounds check; decoders
// rely on their callers passing whole records.
std::uint8_t ByteAt(std::string_view bytes, std::size_t offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

void PutByte(std::string& bytes, std::size_t offset, std::uint8_t value)
{
    bytes[offset] = static_cast<char>(value);
}

// Builds the bit pattern low byte first, so the file reads the same on any host byte order; for
// example, bytes 00 00 80 3F give 0x3F800000, which is 1.0f.
float FloatAt(std::string_view bytes, std::size_t offset)
{
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i)
        raw |= static_cast<std::uint32_t>(ByteAt(bytes, offset + i)) << (8 * i);
    return std::bit_cast<float>(raw);
}

// The exact inverse of FloatAt, so a value written and read back keeps every bit, NaN payloads
// included.
void PutFloat(std::string& bytes, std::size_t offset, float value)
{
    const auto raw = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        PutByte(bytes, offset + i, static_cast<std::uint8_t>(raw >> (8 * i)));
}

// The grids are stored week-fastest: week w, game g at w + 25 * g.
void PutGrid(std::string& bytes, std::size_t offset, const PickGrid& grid)
{
    // For example, week 2, game 3 lands at offset + 2 + PickWeeks * 3.
    for (std::size_t week = 0; week < PickWeeks; ++week)
        for (std::size_t game = 0; game < PickGames; ++game)
            PutByte(bytes, offset + week + PickWeeks * game, grid[week][game]);
}

// Reads the same week-fastest layout that PutGrid writes; bytes come back as they are, so range
// checks are left to the caller.
PickGrid GridAt(std::string_view bytes, std::size_t offset)
{
    PickGrid grid{};
    for (std::size_t week = 0; week < PickWeeks; ++week)
        for (std::size_t game = 0; game < PickGames; ++game)
            grid[week][game] = ByteAt(bytes, offset + week + PickWeeks * game);
    return grid;
}

std::string EncodeGame(const GameRec& game)
{
    // Starts from a zeroed record, so any bytes that no offset covers are written as zero.
    std::string bytes(GameRecordSize, '\0');
    PutByte(bytes, kHomeTeam, game.HomeTeam);
    PutByte(bytes, kAwayTeam, game.AwayTeam);
    PutByte(bytes, kHomeScore, game.HomeScore);
    PutByte(bytes, kAwayScore, game.AwayScore);
    PutByte(bytes, kWinScore, game.WinScore);
    PutByte(bytes, kLoseScore, game.LoseScore);
    PutFloat(bytes, kHomeSpread, game.HomeSpread);
    PutFloat(bytes, kAwaySpread, game.AwaySpread);
    PutByte(bytes, kWinner, game.Winner);
    PutByte(bytes, kLoser, game.Loser);
    PutByte(bytes, kSpreadWinner, game.SpreadWinner);
    PutByte(bytes, kSpreadLoser, game.SpreadLoser);
    PutByte(bytes, kReserved, game.Reserved);
    return bytes;
}

// A team byte read from a file: above the table it names no team.
std::uint8_t TeamAt(std::string_view bytes, std::size_t offset, bool& outOfRange)
{
    // `outOfRange` is only ever set, never cleared, so one flag gathers every bad team byte in a
    // record, and a bad byte reads as team 0.
    const std::uint8_t team = ByteAt(bytes, offset);
    if (team < NumTeams)
        return team;
    outOfRange = true;
    return 0;
}

// Keeps a damage list readable: the first findings, then a count.
void Note(DamageList* damage, std::size_t& count, const std::string& problem)
{
    // `count` counts every problem, stored or not, and is shared across one decode so NoteHidden
    // can report the rest; for example, 14 problems give ten lines and then "... and 4 more".
    constexpr std::size_t kShown = 10;
    if (damage == nullptr)
        return;
    if (count < kShown)
        damage->push_back(problem);
    ++count;
}

void NoteHidden(DamageList* damage, std::size_t count)
{
    constexpr std::size_t kShown = 10;
    if (damage != nullptr && count > kShown)
        damage->push_back("... and " + std::to_string(count - kShown) + " more such problems.");
}

// `bytes` starts at the record and may run to the end of the input; only offsets 0 to 18 are read.
GameRec DecodeGame(std::string_view bytes, bool& outOfRange)
{
    GameRec game;
    game.HomeTeam = TeamAt(bytes, kHomeTeam, outOfRange);
    game.AwayTeam = TeamAt(bytes, kAwayTeam, outOfRange);
    game.HomeScore = ByteAt(bytes, kHomeScore);
    game.AwayScore = ByteAt(bytes, kAwayScore);
    game.WinScore = ByteAt(bytes, kWinScore);
    game.LoseScore = ByteAt(bytes, kLoseScore);
    game.HomeSpread = FloatAt(bytes, kHomeSpread);
    game.AwaySpread = FloatAt(bytes, kAwaySpread);
    game.Winner = TeamAt(bytes, kWinner, outOfRange);
    game.Loser = TeamAt(bytes, kLoser, outOfRange);
    // Any byte that is not a team means "no result" here (grading stores
    // NoResult); nothing indexes with these two, so every value is kept.
    game.SpreadWinner = ByteAt(bytes, kSpreadWinner);
    game.SpreadLoser = ByteAt(bytes, kSpreadLoser);
    game.Reserved = ByteAt(bytes, kReserved);
    return game;
}

PlayerRec DecodePlayer(std::string_view bytes, int& picksOutOfRange)
{
    PlayerRec player;
    // Names are stored in CP1252 and held in memory as UTF-8.
    player.Name = Cp1252ToUtf8(bytes.substr(kName, NameLength));
    player.Picks = GridAt(bytes, kPicks);
    for (auto& week : player.Picks) {
        for (auto& pick : week) {
            // Only picks are range-checked: each bad one becomes 0 and is counted, while
            // confidence bytes are kept as they are.
            if (pick >= NumTeams) {
                pick = 0;
                ++picksOutOfRange;
            }
        }
    }
    player.Conf = GridAt(bytes, kConf);
    // Reassembled low byte first and then cast to signed, so bytes FF FF read as -1.
    player.PlayerId = static_cast<std::int16_t>(ByteAt(bytes, kPlayerId) | (ByteAt(bytes, kPlayerId + 1) << 8));
    for (std::size_t week = 0; week < PickWeeks; ++week)
        player.Tiebreak[week] = ByteAt(bytes, kTiebreak + week);
    return player;
}

std::string GameName(std::size_t record)
{
    // Record 0 is week 1, game 1, and record GamesPerWeek is week 2, game 1.
    return "week " + std::to_string(record / GamesPerWeek + 1) + ", game " + std::to_string(record % GamesPerWeek + 1);
}

// Lays `prefix` over the start of the file's current bytes, keeping whatever
// lies beyond it, and saves the result atomically.
Status OverlayFile(const std::filesystem::path& file, const std::string& prefix)
{
    // A missing file leaves `existing` empty, so only the prefix is written; an existing file
    // shorter than the prefix is replaced whole.
    std::optional<std::string> existing;
    if (auto status = ReadFileIfExists(file, existing); !status.ok())
        return status;
    std::string bytes = prefix;
    if (existing && existing->size() > prefix.size())
        bytes.append(*existing, prefix.size());
    return WriteFileAtomically(file, bytes);
}

}  // namespace

std::string EncodeGames(const GameTable& games)
{
    std::string bytes;
    // The output is always the whole table, every week and every game, even when some games are
    // default.
    bytes.reserve(GameFileSize);
    for (const auto& week : games)
        for (const auto& game : week)
            bytes += EncodeGame(game);
    return bytes;
}

std::string EncodePlayer(const PlayerRec& player)
{
    std::string bytes(PlayerRecordSize, '\0');
    // The name is fitted to NameLength and then converted to CP1252, the encoding that
    // DecodePlayer reads back.
    const std::string name = Utf8ToCp1252(FitToWidth(player.Name, NameLength));
    bytes.replace(kName, NameLength, name);
    PutGrid(bytes, kPicks, player.Picks);
    PutGrid(bytes, kConf, player.Conf);
    // Going through uint16 stores a negative id in two's complement; for example, -1 becomes FF
    // FF.
    const auto id = static_cast<std::uint16_t>(player.PlayerId);
    PutByte(bytes, kPlayerId, static_cast<std::uint8_t>(id & 0xFF));
    PutByte(bytes, kPlayerId + 1, static_cast<std::uint8_t>(id >> 8));
    for (std::size_t week = 0; week < PickWeeks; ++week)
        PutByte(bytes, kTiebreak + week, player.Tiebreak[week]);
    return bytes;
}

std::string EncodePool(const std::vector<PlayerRec>& players)
{
    std::string bytes;
    bytes.reserve(players.size() * PlayerRecordSize);
    for (const auto& player : players)
        bytes += EncodePlayer(player);
    return bytes;
}

GameTable DecodeGames(std::string_view bytes, DamageList* damage)
{
    GameTable games{};
    // The count is capped at a full schedule; for example, 2.5 records' worth of bytes decodes two
    // games, and the rest of the table stays default.
    const std::size_t whole = std::min<std::size_t>(bytes.size() / GameRecordSize, NumWeeks * GamesPerWeek);
    std::size_t problems = 0;
    // An empty file is not damage: it means no schedule yet.
    if (!bytes.empty() && bytes.size() != GameFileSize) {
        std::string problem = "Game.dat is " + std::to_string(bytes.size()) + " bytes long; a whole schedule is "
            + std::to_string(GameFileSize) + " bytes (" + std::to_string(whole) + " whole games";
        // "Then part of one" is added only for a short file with a partial record, since a long
        // file's surplus is not a record fragment.
        if (bytes.size() < GameFileSize && bytes.size() % GameRecordSize != 0)
            problem += ", then part of one";
        Note(damage, problems, problem + ").");
    }
    for (std::size_t record = 0; record < whole; ++record) {
        bool outOfRange = false;
        games[record / GamesPerWeek][record % GamesPerWeek]
            = DecodeGame(bytes.substr(record * GameRecordSize), outOfRange);
        if (outOfRange)
            Note(damage, problems, "Game.dat, " + GameName(record) + ": a team number above 137 (read as no team).");
    }
    NoteHidden(damage, problems);
    return games;
}

std::vector<PlayerRec> DecodePool(std::string_view bytes, DamageList* damage)
{
    std::vector<PlayerRec> players;
    // A trailing partial record is dropped, not padded.
    const std::size_t whole = bytes.size() / PlayerRecordSize;
    std::size_t problems = 0;
    if (bytes.size() % PlayerRecordSize != 0) {
        Note(damage, problems,
             "Pool.dat is " + std::to_string(bytes.size()) + " bytes long, which is " + std::to_string(whole)
                 + " whole members of " + std::to_string(PlayerRecordSize) + " bytes and part of one (not loaded).");
    }
    // Reserving for a large file can throw bad_alloc, which LoadPool turns into a failure status.
    players.reserve(whole);
    for (std::size_t record = 0; record < whole; ++record) {
        int outOfRange = 0;
        players.push_back(DecodePlayer(bytes.substr(record * PlayerRecordSize, PlayerRecordSize), outOfRange));
        if (outOfRange > 0) {
            Note(damage, problems,
                 "Pool.dat, member " + std::to_string(record + 1) + ": " + std::to_string(outOfRange)
                     + " picks of a team number above 137 (read as no pick).");
        }
    }
    NoteHidden(damage, problems);
    return players;
}

Status LoadGames(GameTable& games, const std::filesystem::path& file, DamageList* damage, LoadMode mode)
{
    std::optional<std::string> bytes;
    std::size_t fileSize = 0;
    // Only the schedule is read, however long the file.
    if (auto status = ReadFilePrefix(file, GameFileSize, bytes, fileSize); !status.ok())
        return status;
    if (!bytes) {
        // A missing file loads as an empty schedule, and with CreateMissing an empty file is made
        // for later saves.
        games = GameTable{};
        return mode == LoadMode::CreateMissing ? CreateFileIfMissing(file) : Status::Ok();
    }
    // Findings are gathered locally so the overlong-file notice can be put before the decode
    // findings.
    DamageList found;
    games = DecodeGames(*bytes, &found);
    if (fileSize > GameFileSize) {
        found.insert(found.begin(),
                     "Game.dat is " + std::to_string(fileSize) + " bytes long; a whole schedule is "
                         + std::to_string(GameFileSize) + " bytes (the rest was not read).");
    }
    if (damage != nullptr)
        damage->insert(damage->end(), found.begin(), found.end());
    return Status::Ok();
}

Status SaveGames(const GameTable& games, const std::filesystem::path& file)
{
    // Bytes past the schedule in an overlong file are kept, not truncated.
    return OverlayFile(file, EncodeGames(games));
}

Status LoadPool(std::vector<PlayerRec>& players, const std::filesystem::path& file, DamageList* damage, LoadMode mode)
{
    std::string bytes;
    if (auto status = ReadDataFile(file, bytes, mode); !status.ok())
        return status;
    try {
        players = DecodePool(bytes, damage);
    } catch (const std::bad_alloc&) {
        return Status::Failure("Could not load \"" + file.string() + "\": not enough memory.");
    }
    return Status::Ok();
}

Status SavePool(const std::vector<PlayerRec>& players, const std::filesystem::path& file)
{
    // Bytes past the encoded members are kept, unlike RewritePool, which writes exactly the
    // encoded bytes.
    return OverlayFile(file, EncodePool(players));
}

Status RewritePool(std::vector<PlayerRec>& players, const std::filesystem::path& file,
                   const std::filesystem::path& temporary)
{
    const std::string bytes = EncodePool(players);
    // On failure, `players` is left unchanged and still matches memory, not the file.
    if (auto status = WriteFileVia(temporary, file, bytes); !status.ok())
        return status;
    // What the file now holds, names as stored; reading it back could fail
    // and leave memory and disk apart.
    players = DecodePool(bytes);
    return Status::Ok();
}

}  // namespace tailgate
