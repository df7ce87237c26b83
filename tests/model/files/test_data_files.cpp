/*
 * Checks the game schedule and pool member file formats byte by byte against layouts written out
 * here on their own. EncodeGames, DecodeGames, EncodePlayer and DecodePool convert between records
 * and bytes, while LoadGames, SaveGames, LoadPool, SavePool and RewritePool move those bytes to
 * and from disk. The tests require that any file saves back unchanged apart from invalid team
 * numbers, that short or long files load their whole records and keep extra bytes, that a failed
 * save keeps the old file, and that damage is described in a DamageList when one is passed.
 */
#include "model/files/data_files.h"
#include "model/text/text_codec.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

namespace tailgate {
namespace {

using test::PutByteAt;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Record layouts, written out here from the file format rather than taken
// from the code under test.
constexpr std::size_t kGameRecord = 19;
// Offsets within one 845-byte member: 18 name bytes, a 400-byte picks grid, a 400-byte confidence
// grid, a two-byte id, then the tiebreak bytes.
constexpr std::size_t kPlayerRecord = 845;
constexpr std::size_t kPicksAt = 18;
constexpr std::size_t kConfAt = 418;
constexpr std::size_t kIdAt = 818;
constexpr std::size_t kTiebreakAt = 820;

// The schedule holds 15 games per week, so week 2, game 4 is record 34 at byte 646. At 19 bytes a
// game, 24 weeks fill the 6840-byte file.
std::size_t GameRecordAt(int week, int game)
{
    return (week * 15 + game) * kGameRecord;
}
// The grids are stored game-major with 25 bytes per game, so week 3, game 7 is grid byte 178, and
// week 23, game 14 is byte 373.
std::size_t GridByte(int week, int game)
{
    return week + 25 * game;
}

// Each team and score field gets its own value and the spreads are opposite, so a field written to
// the wrong offset shows up in the comparison.
GameRec SampleGame()
{
    GameRec game;
    game.HomeTeam = 22;
    game.AwayTeam = 39;
    game.HomeScore = 24;
    game.AwayScore = 21;
    game.WinScore = 24;
    game.LoseScore = 21;
    game.HomeSpread = -3.5f;
    game.AwaySpread = 3.5f;
    game.Winner = 22;
    game.Loser = 39;
    game.SpreadWinner = 39;
    game.SpreadLoser = 22;
    return game;
}

TEST(GameFile, PutsEachFieldAtItsOffset)
{
    GameTable games{};
    games[2][4] = SampleGame();

    std::string expected(6840, '\0');
    const std::size_t at = GameRecordAt(2, 4);
    // The spreads are stored as little-endian IEEE floats, and the record's last byte stays zero.
    const std::uint8_t record[19] = {22,   39,   24,   21,   24, 21, 0x00, 0x00, 0x60, 0xC0,  // -3.5f
                                     0x00, 0x00, 0x60, 0x40,                                  // 3.5f
                                     22,   39,   39,   22,   0};
    for (std::size_t i = 0; i < 19; ++i)
        PutByteAt(expected, at + i, record[i]);

    EXPECT_EQ(EncodeGames(games), expected);
    EXPECT_EQ(DecodeGames(expected), games);
}

TEST(GameFile, FreshFileLoadsEmptyAndSavesAtFullLength)
{
    TempFolder folder;
    const auto file = folder / "Game.dat";
    GameTable games{};
    games[0][0] = SampleGame();

    // A missing file is created empty and the table is cleared, which discards the sample game set
    // above.
    ASSERT_TRUE(LoadGames(games, file).ok());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(games, GameTable{});

    ASSERT_TRUE(SaveGames(games, file).ok());
    EXPECT_EQ(ReadBytes(file), std::string(6840, '\0'));
}

TEST(GameFile, ShortFileLoadsItsWholeRecordsOnly)
{
    GameTable games{};
    games[0][0] = SampleGame();
    games[0][1] = SampleGame();
    games[0][2] = SampleGame();
    // The input is two whole records and 10 bytes of the third, and the partial record loads as
    // empty.
    const std::string bytes = EncodeGames(games).substr(0, 2 * kGameRecord + 10);

    const GameTable loaded = DecodeGames(bytes);
    EXPECT_EQ(loaded[0][0], SampleGame());
    EXPECT_EQ(loaded[0][1], SampleGame());
    EXPECT_TRUE(loaded[0][2].isEmpty());
}

TEST(GameFile, SaveKeepsBytesBeyondTheLastRecord)
{
    TempFolder folder;
    const auto file = folder / "Game.dat";
    const std::string tail = "trailing bytes";
    // Bytes past the 6840-byte schedule must survive a save.
    WriteBytes(file, std::string(6840, '\0') + tail);

    GameTable games{};
    ASSERT_TRUE(LoadGames(games, file).ok());
    games[23][14] = SampleGame();
    ASSERT_TRUE(SaveGames(games, file).ok());

    const std::string saved = ReadBytes(file);
    ASSERT_EQ(saved.size(), 6840 + tail.size());
    EXPECT_EQ(saved.substr(6840), tail);
    EXPECT_EQ(saved[GameRecordAt(23, 14)], 22);
}

TEST(GameFile, AnyFileSavesBackToTheSameBytes)
{
    // Spreads that are not numbers and unusual flag bytes must survive too.
    std::string bytes(6840, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Positions 0, 1 and 14 to 17 of each 19-byte record hold team numbers and are kept below
        // 138, so they stay valid teams. Every other byte takes any value, including floats that
        // are not numbers.
        const bool teamByte = std::string_view("\1\1\0\0\0\0\0\0\0\0\0\0\0\0\1\1\1\1\0")[i % 19] == 1;
        bytes[i] = static_cast<char>((i * 37 + 11) % (teamByte ? 138 : 256));
    }
    TempFolder folder;
    const auto file = folder / "Game.dat";
    WriteBytes(file, bytes);

    GameTable games{};
    ASSERT_TRUE(LoadGames(games, file).ok());
    ASSERT_TRUE(SaveGames(games, file).ok());
    EXPECT_EQ(ReadBytes(file), bytes);
}

PlayerRec SamplePlayer()
{
    PlayerRec player;
    // FitToWidth pads the name to NameLength so it compares equal to what decoding returns.
    player.Name = FitToWidth("Moe", NameLength);
    player.Picks[3][7] = 117;
    player.Conf[3][7] = 12;
    player.Picks[23][14] = 5;
    player.Conf[23][14] = 15;
    // -2 is stored as the two bytes 0xFE and 0xFF, low byte first.
    player.PlayerId = -2;
    player.Tiebreak[5] = 41;
    return player;
}

TEST(PoolFile, PutsEachFieldAtItsOffset)
{
    std::string expected(kPlayerRecord, '\0');
    // The name field is padded with spaces, not zero bytes.
    expected.replace(0, 18, "Moe               ");
    PutByteAt(expected, kPicksAt + GridByte(3, 7), 117);
    PutByteAt(expected, kConfAt + GridByte(3, 7), 12);
    PutByteAt(expected, kPicksAt + GridByte(23, 14), 5);
    PutByteAt(expected, kConfAt + GridByte(23, 14), 15);
    PutByteAt(expected, kIdAt, 0xFE);
    PutByteAt(expected, kIdAt + 1, 0xFF);
    PutByteAt(expected, kTiebreakAt + 5, 41);

    EXPECT_EQ(EncodePlayer(SamplePlayer()), expected);
    const auto players = DecodePool(expected);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], SamplePlayer());
}

TEST(PoolFile, NamesAreStoredInWindows1252CutAndPaddedTo18)
{
    struct Case {
        const char* name;
        const char* stored;
    } const cases[] = {
        {"Jos\u00e9", "Jos\xe9              "},
        {"Zo\u00eb \u65e5\u672c", "Zo\xeb ??            "},
        {"Bartholomew Simpson III", "Bartholomew Simpso"},
    };
    // Characters outside the file's single-byte code page become '?', and names longer than 18
    // bytes are cut.
    for (const auto& c : cases) {
        PlayerRec player;
        player.Name = c.name;
        EXPECT_EQ(EncodePlayer(player).substr(0, 18), c.stored) << c.name;
    }
}

TEST(PoolFile, LoadsOnlyWholeRecords)
{
    const std::string record = EncodePlayer(SamplePlayer());
    struct Case {
        std::size_t length;
        std::size_t members;
    } const cases[] = {{0, 0}, {1, 0}, {844, 0}, {845, 1}, {846, 1}, {2 * 845 + 100, 2}, {3 * 845, 3}};
    for (const auto& c : cases) {
        std::string bytes;
        while (bytes.size() < c.length)
            bytes += record;
        bytes.resize(c.length);
        EXPECT_EQ(DecodePool(bytes).size(), c.members) << c.length << " bytes";
    }
}

TEST(PoolFile, EmptyAndMissingFilesLoadAsNoMembers)
{
    TempFolder folder;
    const auto file = folder / "Pool.dat";
    std::vector<PlayerRec> players{SamplePlayer()};
    // A missing file is created empty and clears the roster, and loading that empty file again
    // clears it too.
    ASSERT_TRUE(LoadPool(players, file).ok());
    EXPECT_TRUE(players.empty());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    players.push_back(SamplePlayer());
    ASSERT_TRUE(LoadPool(players, file).ok());
    EXPECT_TRUE(players.empty());
}

TEST(PoolFile, AnyRecordSavesBackToTheSameBytes)
{
    std::string bytes(2 * kPlayerRecord, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes 18 to 417 of each record are picks and are kept below 138, so they decode as valid
        // teams and come back unchanged.
        const bool pickByte = i % kPlayerRecord >= 18 && i % kPlayerRecord < 418;
        bytes[i] = static_cast<char>((i * 13 + 7) % (pickByte ? 138 : 256));
    }
    TempFolder folder;
    const auto file = folder / "Pool.dat";
    WriteBytes(file, bytes);

    std::vector<PlayerRec> players;
    ASSERT_TRUE(LoadPool(players, file).ok());
    ASSERT_EQ(players.size(), 2u);
    ASSERT_TRUE(SavePool(players, file).ok());
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST(PoolFile, SaveOverwritesRecordsWithoutShorteningTheFile)
{
    TempFolder folder;
    const auto file = folder / "Pool.dat";
    PlayerRec other;
    other.Name = FitToWidth("Larry", NameLength);
    WriteBytes(file, EncodePool({other, other, other}));

    // SavePool writes records from the start of the file and leaves the later two members in
    // place, so the file is never shortened.
    ASSERT_TRUE(SavePool({SamplePlayer()}, file).ok());
    EXPECT_EQ(ReadBytes(file), EncodePool({SamplePlayer(), other, other}));
}

TEST(PoolFile, RewriteReplacesTheRosterAndReloadsIt)
{
    TempFolder folder;
    const auto file = folder / "Pool.dat";
    const auto temporary = folder / "Temp.dat";
    PlayerRec other;
    other.Name = FitToWidth("Curley", NameLength);
    WriteBytes(file, EncodePool({other, other, other}));

    std::vector<PlayerRec> players{SamplePlayer()};
    // RewritePool stores the name padded to 18 characters and reloads the roster, so the name in
    // memory comes back padded too.
    players[0].Name = "Moe";  // as typed; the file holds 18 characters
    ASSERT_TRUE(RewritePool(players, file, temporary).ok());

    EXPECT_EQ(ReadBytes(file), EncodePool({SamplePlayer()}));
    EXPECT_FALSE(std::filesystem::exists(temporary));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], SamplePlayer());

    std::vector<PlayerRec> nobody;
    // An empty roster leaves an empty file.
    ASSERT_TRUE(RewritePool(nobody, file, temporary).ok());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(DataFiles, FailedSavesReportAndKeepTheOldFile)
{
    TempFolder folder;
    const auto games = folder / "Game.dat";
    const auto pool = folder / "Pool.dat";
    const std::string oldGames(6840, '\x01');
    const std::string oldPool = EncodePlayer(SamplePlayer());
    WriteBytes(games, oldGames);
    WriteBytes(pool, oldPool);
    // Only the folder is made read-only and the files stay writable, so the expected failures come
    // from the folder and not from the files.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));

    const auto allFailedWithMessages = test::RunWithoutPrivileges([&] {
        std::vector<PlayerRec> players{PlayerRec{}, PlayerRec{}};
        const Status saveGames = SaveGames(GameTable{}, games);
        const Status savePool = SavePool(players, pool);
        const Status rewrite = RewritePool(players, pool, folder / "Temp.dat");
        return !saveGames.ok() && saveGames.message().find("Game.dat") != std::string::npos && !savePool.ok()
            && savePool.message().find("Pool.dat") != std::string::npos && !rewrite.ok() && players.size() == 2;
    });

    // Root ignores folder permissions, so the test is skipped when root's rights cannot be
    // dropped.
    if (!allFailedWithMessages)
        GTEST_SKIP() << "cannot run without root's rights here";
    EXPECT_TRUE(*allFailedWithMessages);
    EXPECT_EQ(ReadBytes(games), oldGames);
    EXPECT_EQ(ReadBytes(pool), oldPool);
    // Only the two original files remain, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(DataFiles, SavesKeepTheFilesPermissions)
{
    TempFolder folder;
    const auto file = folder / "Pool.dat";
    WriteBytes(file, EncodePlayer(SamplePlayer()));
    std::filesystem::permissions(file, std::filesystem::perms(0600));
    ASSERT_TRUE(SavePool({SamplePlayer()}, file).ok());
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
}

TEST(DataFiles, UnreadableFilesReportAndLeaveMemoryAlone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "Pool.dat");  // a folder cannot be read as a file
    std::vector<PlayerRec> players{SamplePlayer()};
    const Status status = LoadPool(players, folder / "Pool.dat");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("Pool.dat"), std::string::npos);
    // A failed load leaves the roster in memory as it was.
    EXPECT_EQ(players.size(), 1u);
}

TEST(DataFiles, AnyBytesDecodeWithoutHarm)
{
    // A fixed seed makes the 200 rounds, each of random bytes under 9000 long, the same on every
    // run.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 9000, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() % 256);
        const GameTable games = DecodeGames(bytes);
        const auto players = DecodePool(bytes);
        EXPECT_EQ(players.size(), bytes.size() / 845);
        // Encoding always yields the full 6840-byte schedule, whatever length was decoded.
        EXPECT_EQ(EncodeGames(games).size(), 6840u);
        // Every byte comes back, but a pick of a team above 137 comes back as no pick.
        const std::string encoded = EncodePool(players);
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            const bool pickByte = i % 845 >= 18 && i % 845 < 418;
            const auto original = static_cast<unsigned char>(bytes[i]);
            EXPECT_EQ(static_cast<unsigned char>(encoded[i]), pickByte && original > 137 ? 0 : original);
        }
        for (const auto& week : games)
            for (const GameRec& game : week)
                EXPECT_TRUE(game.HomeTeam < 138 && game.AwayTeam < 138 && game.Winner < 138 && game.Loser < 138);
    }
}

TEST(DataFiles, DamageIsReportedAndBadTeamsReadAsNone)
{
    std::string games = EncodeGames(GameTable{});
    // Byte 304 starts record 16, which is week 2, game 2 counting from one, indexed as [1][1].
    games[19 * 16 + 0] = static_cast<char>(200);  // week 2, game 2: home team 200
    games[19 * 16 + 1] = 5;
    DamageList damage;
    const GameTable decoded = DecodeGames(games, &damage);
    EXPECT_EQ(decoded[1][1].HomeTeam, 0);
    EXPECT_EQ(decoded[1][1].AwayTeam, 5);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], "Game.dat, week 2, game 2: a team number above 137 (read as no team).");

    damage.clear();
    DecodeGames(games.substr(0, 100), &damage);
    ASSERT_EQ(damage.size(), 1u);
    // 100 bytes are 5 records of 19 plus 5 bytes over.
    EXPECT_EQ(damage[0],
              "Game.dat is 100 bytes long; a whole schedule is 6840 bytes (5 whole games, then part of one).");

    damage.clear();
    PlayerRec player;
    player.Picks[0][0] = 3;
    std::string pool = EncodePool({player, player});
    // Byte 863 is the second member's first pick, and 140 is above the highest team, 137.
    // Appending 3 bytes makes the file 1693 bytes long.
    pool[845 + 18] = static_cast<char>(140);
    pool += "xyz";
    const auto players = DecodePool(pool, &damage);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1].Picks[0][0], 0);
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[0],
              "Pool.dat is 1693 bytes long, which is 2 whole members of 845 bytes and part of one (not loaded).");
    EXPECT_EQ(damage[1], "Pool.dat, member 2: 1 picks of a team number above 137 (read as no pick).");

    // From here on every file is sound, so none of them may add a damage entry, which the final
    // check confirms.
    damage.clear();
    DecodePool(EncodePool({player}), &damage);
    DecodeGames(EncodeGames(GameTable{}), &damage);
    // The spread winner and loser bytes hold "no result" (any byte that is
    // no team) for every unplayed game: that is a sound file.
    GameTable unplayed{};
    // Unlike the home and away teams, these two bytes are not cleared, so each value comes back
    // exactly as written.
    for (const int byte : {138, 200, int(NoResult)}) {
        unplayed[0][0].SpreadWinner = unplayed[0][0].SpreadLoser = static_cast<std::uint8_t>(byte);
        const GameTable back = DecodeGames(EncodeGames(unplayed), &damage);
        EXPECT_EQ(back[0][0].SpreadWinner, byte);
        EXPECT_EQ(back[0][0].SpreadLoser, byte);
    }
    DecodeGames("", &damage);
    EXPECT_TRUE(damage.empty());
}

}  // namespace
}  // namespace tailgate
