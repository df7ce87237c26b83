/*
 * Makes and restores backups of a pool folder's season files. A backup reads every season file
 * first. It then writes the copies and a manifest of sizes and checksums into a hidden ".making-"
 * folder under "Backups", and only then renames that folder to its given name, so nothing appears
 * under a backup's name before its files are flushed. A restore first completes any interrupted
 * restore, then reads the chosen backup and checks it against its manifest, and makes a safety
 * backup of the current files. Next it writes each file under a ".restoring" name and commits by
 * writing the journal. FinishInterruptedRestore is the only step that moves waiting files into
 * place, so a restore stopped after its journal is written is completed the next time that step
 * runs.
 */
#include "model/files/backup.h"

#include "model/files/data_files.h"
#include "model/files/pool_folder.h"
#include "model/files/posix_file.h"
#include "model/text/plain_text.h"
#include "model/text/text_codec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tailgate {
namespace {

// The order here matches SeasonFileKind's first five values: KindOf casts an index of this array
// straight to the enum, and UsePoolSpelling walks kinds by the same index, so reordering one
// without the other mislabels files.
constexpr std::array<std::string_view, 5> kSeasonFiles
    = {"Game.dat", "Pool.dat", "Tailgate.ini", "SportBox.Dat", "SBPlayer.dat"};
// kNotASeasonFile comes after the five kinds, so it equals kSeasonFiles.size() and never matches
// an index of the array.
enum SeasonFileKind { kGames, kPool, kSettings, kGrid, kBoxPlayers, kNotASeasonFile };

// The first line of every manifest; ParseManifest refuses any text that does not start with it
// followed by a newline.
constexpr std::string_view kManifestHeader = "Tailgate backup 1";
// The limit passed when reading a backup's manifest and when reading the restore journal.
constexpr std::size_t kMaxManifestBytes = 4096;
// A restore's files wait under these names until all are written; the
// journal then lists them, and from that moment the restore is completed
// even when the program is stopped part way.
constexpr std::string_view kRestoringSuffix = ".restoring";
// Lives in the pool folder; its mere presence is what RestorePending reports, and its lines name
// the files FinishInterruptedRestore moves into place.
constexpr std::string_view kRestoreJournal = "Restore.journal";

// Takes the error number as an argument rather than reading errno itself, so callers can pass a
// value saved before later calls changed errno.
std::string Describe(const std::string& action, const std::filesystem::path& path, int error)
{
    return "Could not " + action + " " + QuotedPath(path) + ": " + std::strerror(error) + ".";
}

// Compares ignoring ASCII case, so "pool.DAT" is kPool; any name outside the list gives
// kNotASeasonFile.
SeasonFileKind KindOf(std::string_view name)
{
    for (std::size_t kind = 0; kind < kSeasonFiles.size(); ++kind) {
        if (SameIgnoringAsciiCase(name, kSeasonFiles[kind]))
            return static_cast<SeasonFileKind>(kind);
    }
    return kNotASeasonFile;
}

std::filesystem::path BackupsFolder(const PoolFolder& folder)
{
    return folder.path() / "Backups";
}

// Writes a new file (which must not exist) in the folder `dir`, with `mode`,
// and flushes it to disk.
Status WriteNewFile(int dir, const std::filesystem::path& shownAs, std::string_view bytes, mode_t mode)
{
    // O_EXCL makes creation fail when the name already exists and O_NOFOLLOW refuses a link there,
    // so nothing already at the name is ever written through; the file starts as 0600 and gets its
    // real mode only after it is created.
    FileDescriptor fd(
        ::openat(dir, shownAs.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid())
        return Status::Failure(Describe("create", shownAs, errno));
    // The mask keeps only permission, set-id and sticky bits, since a stat mode also carries the
    // file type; the && chain stops at the first step that fails.
    const bool written = ::fchmod(fd.get(), mode & 07777) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // errno is saved at once because closing may change it; when every write step succeeded but
    // closing failed, the close's own errno is reported instead.
    const int error = errno;
    if (!fd.close() || !written) {
        ::unlinkat(dir, shownAs.filename().c_str(), 0);
        return Status::Failure(Describe("write", shownAs, written ? errno : error));
    }
    return Status::Ok();
}

// A season file as read for a backup or from one.
struct FileCopy {
    std::string name;
    std::string bytes;
    // Only a default: ReadSeasonFiles and ReadBackupFile fill the mode from stat.
    mode_t mode = 0644;
};

// Reads each named file whole, with its mode, into `files`. On the first failure it puts that
// file's name in `unreadable` and stops, keeping the copies already read. A file that vanished
// since the folder was listed is skipped rather than treated as an error.
Status ReadSeasonFiles(const PoolFolder& folder, const std::vector<std::string>& names, std::vector<FileCopy>& files,
                       std::string& unreadable)
{
    for (const std::string& name : names) {
        const auto path = folder.path() / name;
        std::optional<std::string> bytes;
        struct stat info { };
        Status status = ReadFileIfExists(path, bytes);
        // stat is taken only after a successful read, and a failure of stat also marks the file as
        // unreadable.
        if (status.ok() && bytes && ::stat(path.c_str(), &info) != 0)
            status = Status::Failure(Describe("read", path, errno));
        if (!status.ok()) {
            unreadable = name;
            return status;
        }
        if (bytes)  // gone since the folder was listed: nothing to copy
            files.push_back({name, std::move(*bytes), info.st_mode});
    }
    return Status::Ok();
}

// One entry per copy, in the order of `files`: its name, its byte count and the checksum of its
// bytes.
std::vector<ManifestEntry> ManifestOf(const std::vector<FileCopy>& files)
{
    std::vector<ManifestEntry> entries;
    for (const FileCopy& file : files)
        entries.push_back({file.name, file.bytes.size(), BackupChecksum(file.bytes)});
    return entries;
}

// Writes the files and the manifest into the (new, empty) folder and flushes
// them and the folder.
Status FillBackup(const std::filesystem::path& folder, const std::vector<FileCopy>& files)
{
    // The folder is opened once so every file is created relative to this descriptor with openat,
    // never by a path looked up again.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.valid())
        return Status::Failure(Describe("open", folder, errno));
    for (const FileCopy& file : files) {
        if (auto status = WriteNewFile(dir.get(), folder / file.name, file.bytes, file.mode); !status.ok())
            return status;
    }
    // The manifest gets mode 0644 whatever the season files' modes are, and it is written after
    // every file it lists.
    if (auto status = WriteNewFile(dir.get(), folder / BackupManifestName, ManifestText(ManifestOf(files)), 0644);
        !status.ok())
        return status;
    // Flushing the folder itself is what makes the new entries durable, not only the files'
    // contents.
    if (::fsync(dir.get()) != 0)
        return Status::Failure(Describe("write", folder, errno));
    return Status::Ok();
}

// Renames a folder unless the new name is taken (where the file system
// cannot say so atomically, by looking first).
bool RenameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // RENAME_NOREPLACE makes the kernel fail with EEXIST when `to` exists, in one step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL is taken to mean the file system lacks the flag; any other error is a real failure
    // and keeps its errno for the caller.
    if (errno != EINVAL)
        return false;
    struct stat taken { };
    // An existing name is reported as EEXIST, just as the atomic path does, so NameBackup handles
    // both paths alike.
    if (::lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Gives the finished backup its name, never replacing another backup.
Status NameBackup(const std::filesystem::path& building, const std::filesystem::path& backups, const std::string& name,
                  std::filesystem::path& backup)
{
    backup = backups / name;
    // Tries `name`, then "name (2)", "name (3)" and so on: the rename into "name (k)" fails with
    // copy already at k+1, so after "name (99)" is refused copy is 100 and the loop gives up.
    for (int copy = 2; !RenameUnlessTaken(building, backup); ++copy) {
        // ENOTEMPTY counts as a taken name because renaming onto a non-empty folder reports it;
        // the message then shows it as EEXIST.
        if ((errno != EEXIST && errno != ENOTEMPTY) || copy > 99)
            return Status::Failure(Describe("create", backup, errno == ENOTEMPTY ? EEXIST : errno));
        backup = backups / (name + " (" + std::to_string(copy) + ")");
    }
    SyncFolder(backups);
    return Status::Ok();
}

// Opens "Backups" (made when missing) for a new backup, never through a
// link: the backups stay in the pool folder.
Status OpenBackupsFolder(const std::filesystem::path& backups, int& fd)
{
    // The 0777 mode is narrowed by the process umask. EEXIST is accepted because an existing
    // folder is what is wanted, and its kind is checked by the open below.
    if (::mkdir(backups.c_str(), 0777) != 0 && errno != EEXIST)
        return Status::Failure(Describe("create", backups, errno));
    fd = ::open(backups.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // With these flags a link gives ELOOP and a non-folder gives ENOTDIR; both get the message
    // saying no backup was made.
    if (fd < 0 && (errno == ELOOP || errno == ENOTDIR))
        return Status::Failure(QuotedPath(backups)
                               + " is a link or not a folder; backups are kept in the pool folder "
                                 "itself, so no backup was made.");
    if (fd < 0)
        return Status::Failure(Describe("open", backups, errno));
    return Status::Ok();
}

// Every backup being made holds a shared lock on "Backups" until it is
// named; when nobody holds one, a hidden ".making-" folder is what a killed
// backup left. Leaves this one holding the shared lock.
void RemoveUnfinishedBackups(int backupsFd, const std::filesystem::path& backups)
{
    // The non-blocking exclusive lock is granted only when no other backup holds its shared lock.
    // In that case every ".making-" folder present was left by a stopped backup; while the lock is
    // refused, nothing is removed.
    if (::flock(backupsFd, LOCK_EX | LOCK_NB) == 0) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(backups, error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            // Entries that are links are left alone, so removal never reaches outside Backups
            // through one.
            if (it->path().filename().string().starts_with(".making-") && !it->is_symlink(ignored))
                std::filesystem::remove_all(it->path(), ignored);
        }
    }
    (void)::flock(backupsFd, LOCK_SH);
}

// ---- restore -------------------------------------------------------------

std::string NothingRestored(const std::filesystem::path& safety)
{
    return " Nothing was restored; the files as they were are also backed up in " + QuotedPath(safety) + ".";
}

// The names of the newest backups in the folder, newest first, for a
// message that names the ones there are.
std::vector<std::string> NewestBackups(int backups, std::size_t most)
{
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // listed and the caller's descriptor stays open.
    const int listed = ::dup(backups);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (dir == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // IsBackupName rejects every name starting with a dot, so ".", ".." and unfinished
        // ".making-" folders are never listed.
        if (IsBackupName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // Reverse iterators make the sort descending; with BackupName's "%Y-%m-%d %H%M%S" form, larger
    // text is a later time.
    std::sort(names.rbegin(), names.rend());  // the names are dated, so they sort by age
    if (names.size() > most)
        names.resize(most);
    return names;
}

// The message for a backup that cannot be opened: a link named, or the
// backups there are.
std::string NoSuchBackup(const PoolFolder& folder, const std::string& name, int backups, bool isLink)
{
    const std::string where = " in " + QuotedPath(BackupsFolder(folder));
    if (isLink)
        return "\"" + name + "\"" + where + " is a link, not a backup.";
    std::string text = "There is no backup " + QuotedExcerpt(name) + where + ".";
    const std::vector<std::string> newest = backups >= 0 ? NewestBackups(backups, 5) : std::vector<std::string>();
    if (newest.empty())
        return text + " There are no backups yet.";
    // With three backups found, for example, the message ends "The newest there are A, B, C."
    text += newest.size() == 1 ? " The backup there is " : " The newest there are ";
    for (std::size_t i = 0; i < newest.size(); ++i)
        text += (i == 0 ? "" : ", ") + newest[i];
    return text + ".";
}

// Opens "Backups/<name>" without following a link anywhere on the way.
Status OpenBackup(const PoolFolder& folder, const std::string& name, int& fd)
{
    const FileDescriptor backups(
        ::open(BackupsFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // IsBackupName refuses a slash, so openat below stays one level under Backups, and a leading
    // dot, so unfinished backups and "." or ".." cannot be restored.
    if (!IsBackupName(name) || !backups.valid())
        return Status::Failure(NoSuchBackup(folder, name, backups.valid() ? backups.get() : -1, false));
    fd = ::openat(backups.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        return Status::Ok();
    // ELOOP or ENOTDIR may also mean a plain file; fstatat without following confirms a link
    // before the message calls the name one.
    const bool isLink = errno == ELOOP || errno == ENOTDIR;
    struct stat info { };
    const bool linked
        = isLink && ::fstatat(backups.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    return Status::Failure(NoSuchBackup(folder, name, backups.get(), linked));
}

// Reads one regular file of the backup folder (never through a link), of
// at most `limit` bytes.
Status ReadBackupFile(int dir, const std::filesystem::path& shownAs, std::size_t limit, FileCopy& file)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO placed in the backup; the S_ISREG check
    // below then refuses it.
    const FileDescriptor fd(::openat(dir, shownAs.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info { };
    if (!fd.valid() && errno == ELOOP)
        return Status::Failure(QuotedPath(shownAs) + " is a link; a backup holds its own files only.");
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0)
        return Status::Failure(Describe("read", shownAs, errno));
    if (!S_ISREG(info.st_mode))
        return Status::Failure(QuotedPath(shownAs) + " is not a regular file.");
    // The size is compared with the limit before any memory is allocated, so an oversized file is
    // refused without being read.
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return Status::Failure(QuotedPath(shownAs) + " is larger than any pool file can be.");
    file.mode = info.st_mode;
    // The buffer is sized from fstat and filled in a loop that retries on EINTR; reaching the end
    // before it is full (n == 0, the file shrank) is reported as EIO.
    file.bytes.assign(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < file.bytes.size()) {
        const ssize_t n = ::read(fd.get(), file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Status::Failure(Describe("read", shownAs, n < 0 ? errno : EIO));
        got += static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

// A backup holds its own files only: a link in it, listed or not, is refused.
Status RefuseLinksIn(int dir, const std::filesystem::path& backup)
{
    // Lists a duplicate so closedir does not close `dir`, which the caller still owns; every entry
    // is checked, including files the manifest does not list.
    DIR* listing = ::fdopendir(::dup(dir));
    if (listing == nullptr)
        return Status::Failure(Describe("read", backup, errno));
    Status status = Status::Ok();
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info { };
        if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            status = Status::Failure(QuotedPath(backup / entry->d_name)
                                     + " is a link; a backup holds its own files only.");
            break;
        }
    }
    ::closedir(listing);
    return status;
}

// The files a restore writes, each under the name the program opens
// ("Pool.dat", whatever the backup's spelling). A backup holding one file
// in two spellings restores the one spelt as the program spells it; with
// neither spelt so, it cannot say which is meant and is refused.
Status UsePoolSpelling(std::vector<FileCopy>& files, const std::string& refused)
{
    // Works kind by kind, so the result holds at most one copy of each kind, in kSeasonFiles
    // order, each renamed to the program's exact spelling.
    std::vector<FileCopy> chosen;
    for (std::size_t kind = 0; kind < kSeasonFiles.size(); ++kind) {
        const std::string spelling(kSeasonFiles[kind]);
        std::vector<FileCopy*> spellings;
        for (FileCopy& file : files) {
            if (KindOf(file.name) == static_cast<SeasonFileKind>(kind))
                spellings.push_back(&file);
        }
        // With "pool.dat" and "Pool.dat", the exact "Pool.dat" is used; with "pool.dat" and
        // "POOL.DAT", the backup is refused; a lone "pool.DAT" is restored as "Pool.dat".
        const auto exact = std::ranges::find_if(spellings, [&](const FileCopy* f) { return f->name == spelling; });
        if (spellings.empty())
            continue;
        if (exact == spellings.end() && spellings.size() > 1)
            return Status::Failure("The backup holds \"" + spelling + "\" in two spellings, neither of them \""
                                   + spelling + "\", so it cannot say which to restore." + refused);
        // Moving the bytes out empties the copy left in `files`, which is replaced as a whole
        // right after the loop.
        chosen.push_back(std::move(exact == spellings.end() ? *spellings.front() : **exact));
        chosen.back().name = spelling;
    }
    files = std::move(chosen);
    return Status::Ok();
}

// Reads the backup's files and checks each against the manifest.
Status ReadCheckedBackup(const PoolFolder& folder, const std::string& name, std::vector<FileCopy>& files)
{
    int rawFd = -1;
    if (auto status = OpenBackup(folder, name, rawFd); !status.ok())
        return status;
    const FileDescriptor dir(rawFd);
    const auto backup = BackupsFolder(folder) / name;
    // Appended to every failure below, so each message ends by saying nothing was restored.
    const std::string refused = " The backup \"" + name + "\" is incomplete or was altered; nothing was restored.";
    FileCopy manifest;
    // The manifest is read first and bounded by kMaxManifestBytes; only the files it lists are
    // read afterwards.
    if (auto status = ReadBackupFile(dir.get(), backup / BackupManifestName, kMaxManifestBytes, manifest); !status.ok())
        return Status::Failure(status.message() + refused);
    std::vector<ManifestEntry> entries;
    if (auto status = ParseManifest(manifest.bytes, entries); !status.ok())
        return Status::Failure(QuotedPath(backup / BackupManifestName) + ": " + status.message() + refused);
    for (const ManifestEntry& entry : entries) {
        // The mode starts at 0 and is taken from the file's stat by ReadBackupFile.
        FileCopy file{entry.name, {}, 0};
        const auto path = backup / entry.name;
        Status status = ReadBackupFile(dir.get(), path, MaxReadBytes, file);
        // Both the size and the checksum must match the manifest; the message states the size
        // actually read.
        if (status.ok() && (file.bytes.size() != entry.size || BackupChecksum(file.bytes) != entry.checksum))
            status = Status::Failure(QuotedPath(path) + " is " + std::to_string(file.bytes.size())
                                     + " bytes and not as the backup's manifest lists it.");
        // The size check runs only after the manifest matched, so a file that is intact but of an
        // impossible size for its kind is still refused.
        if (status.ok())
            status = CheckSeasonFileSize(entry.name, file.bytes.size());
        if (!status.ok())
            return Status::Failure(status.message() + refused);
        files.push_back(std::move(file));
    }
    if (auto status = RefuseLinksIn(dir.get(), backup); !status.ok())
        return Status::Failure(status.message() + refused);
    return UsePoolSpelling(files, refused);
}

// Refuses the restore while any file it would replace cannot be replaced.
Status CheckReplaceable(const PoolFolder& folder, const std::vector<FileCopy>& files)
{
    // The folder must be writable, because waiting files are created in it and then renamed over
    // the live ones.
    if (::access(folder.path().c_str(), W_OK) != 0)
        return Status::Failure(Describe("write in", folder.path(), errno) + " Nothing was restored.");
    for (const FileCopy& file : files) {
        const auto target = folder.path() / file.name;
        struct stat info { };
        if (::lstat(target.c_str(), &info) != 0) {
            // A target that does not exist yet is fine: the restore simply creates it.
            if (errno == ENOENT)
                continue;
            return Status::Failure(Describe("replace", target, errno) + " Nothing was restored.");
        }
        if (!S_ISREG(info.st_mode))
            return Status::Failure(QuotedPath(target)
                                   + " is not a regular file (a link, say), so nothing was restored.");
        // The mode bits are checked besides access(), because access allows writing for root even
        // when no write bit is set.
        if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Status::Failure(
                QuotedPath(target)
                + " is marked read-only, so nothing was restored. Remove the mark and restore again.");
    }
    return Status::Ok();
}

// "Pool.dat", for example, waits as "Pool.dat.restoring".
std::filesystem::path RestoringFile(const PoolFolder& folder, const std::string& name)
{
    return folder.path() / (name + std::string(kRestoringSuffix));
}

void RemoveRestoringFiles(const PoolFolder& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only names whose stem is a season file are removed, such as "Game.dat.restoring"; other
        // ".restoring" files stay.
        if (name.ends_with(kRestoringSuffix)
            && KindOf(std::string_view(name).substr(0, name.size() - kRestoringSuffix.size())) != kNotASeasonFile) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

// Writes every file under its waiting name, then the journal that commits
// the restore.
Status PrepareRestore(const PoolFolder& folder, const std::vector<FileCopy>& files)
{
    // Leftovers of an earlier attempt are cleared first, since WriteNewFile's O_EXCL would fail on
    // them.
    RemoveRestoringFiles(folder);
    const FileDescriptor dir(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return Status::Failure(Describe("write in", folder.path(), errno));
    std::string journal;
    for (const FileCopy& file : files) {
        if (auto status = WriteNewFile(dir.get(), RestoringFile(folder, file.name), file.bytes, file.mode);
            !status.ok()) {
            RemoveRestoringFiles(folder);
            return status;
        }
        // One name per line, each ending in a newline, which ParseJournal requires of every line.
        journal += file.name + "\n";
    }
    // The journal is written only after every waiting file is flushed. Until the journal exists,
    // FinishInterruptedRestore treats waiting files as leftovers and deletes them.
    if (auto status = WriteFileAtomically(folder.path() / kRestoreJournal, journal); !status.ok()) {
        RemoveRestoringFiles(folder);
        return status;
    }
    return Status::Ok();
}

// Empty text gives no names; every line must end with a newline and name a season file, in any
// case. A name given twice is accepted.
Status ParseJournal(std::string_view text, std::vector<std::string>& names)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            return Status::Failure("its last line is cut short");
        const std::string_view name = text.substr(0, end);
        if (KindOf(name) == kNotASeasonFile)
            return Status::Failure("it names \"" + std::string(name) + "\", which is no season file");
        names.emplace_back(name);
        text.remove_prefix(end + 1);
    }
    return Status::Ok();
}

// Base 16 reads the manifest's checksum and base 10 its size. The whole text must be digits: empty
// text, a sign, a "0x" prefix, trailing characters or overflow all fail.
bool ParseNumber(std::string_view text, std::uint64_t& value, int base)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Local time as "%Y-%m-%d %H%M%S", 17 characters for a four-digit year, which fits the 32-byte
// buffer.
std::string BackupName(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
    return text;
}

// Keeps entries whose names are season files in any case and that are not folders, sorted so a
// backup lists them in a stable order; an error while listing ends the loop and is reported.
Status FindSeasonFiles(const PoolFolder& folder, std::vector<std::string>& found)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (KindOf(name) != kNotASeasonFile && !it->is_directory(ignored))
            found.push_back(name);
    }
    if (error)
        return Status::Failure("Could not read the pool folder " + QuotedPath(folder.path()) + ": " + error.message()
                               + ".");
    std::ranges::sort(found);
    return Status::Ok();
}

Status BackUpSeason(const PoolFolder& folder, const std::string& name, BackupResult& made,
                    const std::vector<std::string>& leaveOut)
{
    // Cleared first, so a failure never leaves results from an earlier call in `made`.
    made = {};
    std::vector<std::string> names;
    if (auto status = FindSeasonFiles(folder, names); !status.ok())
        return status;
    // leaveOut names are compared exactly, case included.
    std::erase_if(names, [&](const std::string& file) { return std::ranges::count(leaveOut, file) != 0; });
    // Everything is read before anything is written: an unreadable file
    // leaves no trace of the backup.
    std::vector<FileCopy> files;
    if (auto status = ReadSeasonFiles(folder, names, files, made.unreadable); !status.ok())
        return status;

    const auto backups = BackupsFolder(folder);
    int rawFd = -1;
    if (auto status = OpenBackupsFolder(backups, rawFd); !status.ok())
        return status;
    // Held (shared) until the backup has its name.
    const FileDescriptor held(rawFd);
    // Must come after opening and before mkdtemp: the shared lock it leaves held is what stops
    // another backup's cleanup from removing this backup's ".making-" folder.
    RemoveUnfinishedBackups(held.get(), backups);
    std::error_code error;
    std::string building = (backups / ".making-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string with a unique suffix and creates the folder with
    // mode 0700.
    if (::mkdtemp(building.data()) == nullptr)
        return Status::Failure(Describe("create", building, errno));
    Status status = FillBackup(building, files);
    if (status.ok())
        status = NameBackup(building, backups, name, made.folder);
    if (!status.ok()) {
        // The partial folder is removed; the shared lock is released when `held` is closed on
        // return.
        std::filesystem::remove_all(building, error);
        made.folder.clear();
        return status;
    }
    // Filled only on success, in the order the files were read.
    for (const FileCopy& file : files)
        made.files.push_back(file.name);
    return Status::Ok();
}

Status RestoreSeason(const PoolFolder& folder, const std::string& name, const std::string& safetyName,
                     std::filesystem::path& safety, std::vector<std::string>& restored)
{
    std::vector<std::string> finished;
    // Runs first because PrepareRestore deletes every waiting file and rewrites the journal, which
    // would discard a committed restore that had not yet been completed.
    if (auto status = FinishInterruptedRestore(folder, finished); !status.ok())
        return status;
    std::vector<FileCopy> files;
    if (auto status = ReadCheckedBackup(folder, name, files); !status.ok())
        return status;
    if (auto status = CheckReplaceable(folder, files); !status.ok())
        return status;
    BackupResult made;
    // The safety backup is made after all checks, so a refused restore leaves no safety backup
    // behind, and before any pool file is touched.
    if (auto status = BackUpSeason(folder, safetyName, made); !status.ok())
        return Status::Failure("The files as they are could not be backed up, so nothing was restored: "
                               + status.message());
    safety = made.folder;
    if (auto status = PrepareRestore(folder, files); !status.ok())
        return Status::Failure(status.message() + NothingRestored(safety));
    // Once PrepareRestore has succeeded the journal commits the restore, so a failure here is
    // completed later rather than undone.
    if (auto status = FinishInterruptedRestore(folder, restored); !status.ok())
        return Status::Failure("The restore stopped part way: " + status.message()
                               + " It is completed when the pool is next opened; the files as they were are backed up "
                                 "in "
                               + QuotedPath(safety) + ".");
    return Status::Ok();
}

Status FinishInterruptedRestore(const PoolFolder& folder, std::vector<std::string>& finished)
{
    const auto journalPath = folder.path() / kRestoreJournal;
    struct stat journalInfo { };
    // lstat does not follow links, so a link or other non-file at the journal's name is refused
    // instead of being read through.
    if (::lstat(journalPath.c_str(), &journalInfo) == 0 && !S_ISREG(journalInfo.st_mode))
        return Status::Failure(QuotedPath(journalPath)
                               + " is not a file a restore wrote (a link, say), so it was left "
                                 "alone.");
    std::optional<std::string> journal;
    if (auto status = ReadFileIfExists(journalPath, journal, kMaxManifestBytes); !status.ok())
        return status;
    if (!journal) {
        // Without a journal, waiting files belong to a restore that was never committed, so they
        // are deleted.
        RemoveRestoringFiles(folder);  // a restore stopped before its files were ready
        return Status::Ok();
    }
    std::vector<std::string> names;
    if (auto status = ParseJournal(*journal, names); !status.ok())
        return Status::Failure(QuotedPath(journalPath) + " is damaged (" + status.message()
                               + "), so it was left alone.");
    // A waiting file is the backup's own copy: a link put there could bring
    // in any file at all.
    for (const std::string& name : names) {
        const auto waiting = RestoringFile(folder, name);
        struct stat info { };
        if (::lstat(waiting.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return Status::Failure(QuotedPath(waiting)
                                   + " is not a file the restore wrote (a link, say), so the restore "
                                     "was not completed. Remove it and "
                                   + std::string(kRestoreJournal) + ", then restore again.");
    }
    for (const std::string& name : names) {
        const auto waiting = RestoringFile(folder, name);
        // rename replaces the live file in one step. `finished` lists only the names moved by this
        // call.
        if (::rename(waiting.c_str(), (folder.path() / name).c_str()) == 0)
            finished.push_back(name);
        else if (errno != ENOENT)  // ENOENT: put in place before the stop
            return Status::Failure(Describe("replace", folder.path() / name, errno));
    }
    SyncFolder(folder.path());
    // The journal goes only after every rename and a folder flush; if stopped before that, the
    // next run repeats the loop, where names already moved give ENOENT.
    if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT)
        return Status::Failure(Describe("remove", journalPath, errno));
    SyncFolder(folder.path());
    return Status::Ok();
}

bool RestorePending(const PoolFolder& folder)
{
    struct stat info { };
    // Any entry at the journal's name counts, even a link, which FinishInterruptedRestore then
    // refuses.
    return ::lstat((folder.path() / kRestoreJournal).c_str(), &info) == 0;
}

std::string PendingRestoreText(const PoolFolder& folder)
{
    return "A restore was stopped part way (" + QuotedPath(folder.path() / kRestoreJournal)
        + " is there): the pool's files are partly the backup's and partly the old ones. Start the program or run "
          "\"tailgate-cli backup\" to complete it.";
}

std::uint64_t BackupChecksum(std::string_view bytes)
{
    // A 64-bit hash: each byte is xored in, then the value is multiplied, wrapping modulo 2^64;
    // empty input returns the starting value.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string ManifestText(const std::vector<ManifestEntry>& entries)
{
    std::string text = std::string(kManifestHeader) + "\n";
    for (const ManifestEntry& entry : entries) {
        char checksum[17];
        // Zero-padded to exactly 16 hex digits, which ParseManifest demands before the first
        // blank.
        std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(entry.checksum));
        // A 240-byte "Pool.dat", for example, gives "<16 hex digits> 240 Pool.dat".
        text += std::string(checksum) + " " + std::to_string(entry.size) + " " + entry.name + "\n";
    }
    return text;
}

Status ParseManifest(std::string_view text, std::vector<ManifestEntry>& entries)
{
    entries.clear();
    if (!text.starts_with(std::string(kManifestHeader) + "\n"))
        return Status::Failure("it is not a backup manifest");
    text.remove_prefix(kManifestHeader.size() + 1);
    for (int line = 2; !text.empty(); ++line) {
        const auto end = text.find('\n');
        const std::string_view row = text.substr(0, end);
        const auto firstBlank = row.find(' ');
        const auto secondBlank = firstBlank == std::string_view::npos ? firstBlank : row.find(' ', firstBlank + 1);
        ManifestEntry entry;
        const std::string bad
            = "line " + std::to_string(line) + " is not \"<checksum> <size> <name>\" of a season file";
        // Refuses a line with no closing newline, fewer than two blanks, a checksum that is not 16
        // characters, or fields that are not whole numbers.
        if (end == std::string_view::npos || secondBlank == std::string_view::npos || firstBlank != 16
            || !ParseNumber(row.substr(0, firstBlank), entry.checksum, 16)
            || !ParseNumber(row.substr(firstBlank + 1, secondBlank - firstBlank - 1), entry.size, 10))
            return Status::Failure(bad);
        // Everything after the second blank is the name, so the name may itself contain blanks.
        entry.name = row.substr(secondBlank + 1);
        // Duplicates are caught by exact name only; names differing just in case pass here and are
        // settled by UsePoolSpelling.
        const bool listed = std::ranges::any_of(entries, [&](const ManifestEntry& e) { return e.name == entry.name; });
        if (KindOf(entry.name) == kNotASeasonFile || listed)
            return Status::Failure(bad + ", once");
        entries.push_back(std::move(entry));
        text.remove_prefix(end + 1);
    }
    if (entries.empty())
        return Status::Failure("it lists no files");
    return Status::Ok();
}

bool IsBackupName(std::string_view name)
{
    // Rejects empty names, names starting with a dot ("." or ".." or unfinished ".making-"
    // folders), and any slash or NUL.
    return !name.empty() && !name.starts_with('.') && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

Status CheckSeasonFileSize(std::string_view name, std::uint64_t size)
{
    bool fits = true;
    switch (KindOf(name)) {
    case kGames:
        // Game.dat must be empty or exactly GameFileSize bytes.
        fits = size == 0 || size == GameFileSize;
        break;
    case kPool:
        // Pool.dat must be a whole number of player records; zero records (an empty file) passes.
        fits = size % PlayerRecordSize == 0;
        break;
    case kGrid:
        fits = size == 0 || size == SportsBoxFileSize;
        break;
    case kBoxPlayers:
        fits = size % BoxRecordSize == 0;
        break;
    case kSettings:
        // The settings file has no record layout, only an upper bound.
        fits = size <= MaxReadBytes;
        break;
    case kNotASeasonFile:
        return Status::Failure("\"" + std::string(name) + "\" is not a season file.");
    }
    if (!fits)
        return Status::Failure("\"" + std::string(name) + "\" cannot be " + std::to_string(size)
                               + " bytes long: that is not a whole file of its kind.");
    return Status::Ok();
}

}  // namespace tailgate
