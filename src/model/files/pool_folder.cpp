/*
 * Finds the folder a pool lives in. The environment variables are read into a FolderEnvironment, a
 * --data-dir argument is taken out of the argument list, and ChoosePoolFolder picks the first of
 * the option, TAILGATE_DIR, XDG_DATA_HOME and HOME that is known. PreparePoolFolder then makes the
 * choice absolute and creates it, while FindPoolFolder only checks that it already exists as a
 * folder.
 */
#include "model/files/pool_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace tailgate {
namespace {

std::optional<std::string> NonEmpty(const char* value)
{
    // A variable that is set but empty counts as unset, so TAILGATE_DIR="" falls through to the
    // next choice.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

}  // namespace

FolderEnvironment CurrentFolderEnvironment()
{
    return {NonEmpty(std::getenv("TAILGATE_DIR")), NonEmpty(std::getenv("XDG_DATA_HOME")),
            NonEmpty(std::getenv("HOME"))};
}

Status TakeDataDirOption(std::vector<std::string>& args, std::optional<std::string>& dataDir)
{
    static constexpr std::string_view kOption = "--data-dir";
    const auto isOption
        = [](const std::string& arg) { return arg == kOption || arg.starts_with(std::string(kOption) + "="); };
    const auto it = std::find_if(args.begin(), args.end(), isOption);
    if (it == args.end())
        return Status::Ok();
    if (*it == kOption) {
        // A missing or empty next argument fails; a next argument that starts with "--" is still
        // taken as the folder.
        if (std::next(it) == args.end() || std::next(it)->empty())
            return Status::Failure("The option --data-dir needs a folder.");
        dataDir = *std::next(it);
        // Removes both the option and its value: {"--data-dir", "/p", "x"} leaves {"x"} and
        // dataDir "/p".
        args.erase(it, std::next(it, 2));
    } else {
        // "--data-dir=/srv/pool" gives "/srv/pool"; "--data-dir=" gives an empty folder, which
        // fails below after the argument is removed.
        dataDir = it->substr(kOption.size() + 1);
        args.erase(it);
        if (dataDir->empty())
            return Status::Failure("The option --data-dir needs a folder.");
    }
    // Any occurrence left after the first was removed means the option was given twice.
    if (std::find_if(args.begin(), args.end(), isOption) != args.end())
        return Status::Failure("The option --data-dir is given more than once; give one pool folder.");
    return Status::Ok();
}

Status ChoosePoolFolder(const std::optional<std::string>& dataDir, const FolderEnvironment& environment,
                        std::filesystem::path& folder)
{
    if (dataDir) {
        folder = *dataDir;
    } else if (environment.tailgateDir) {
        folder = *environment.tailgateDir;
    } else if (environment.xdgDataHome && std::filesystem::path(*environment.xdgDataHome).is_absolute()) {
        folder = std::filesystem::path(*environment.xdgDataHome) / "Tailgate";
    } else if (environment.home) {
        // HOME=/home/u gives /home/u/.local/share/Tailgate.
        folder = std::filesystem::path(*environment.home) / ".local" / "share" / "Tailgate";
    } else {
        return Status::Failure("No pool folder: give one with --data-dir or TAILGATE_DIR.");
    }
    return Status::Ok();
}

Status PreparePoolFolder(std::filesystem::path& folder)
{
    std::error_code error;
    // lexically_normal removes "." and ".." by text alone, without looking at the disk.
    folder = std::filesystem::absolute(folder, error).lexically_normal();
    if (error)
        return Status::Failure("Could not find the pool folder \"" + folder.string() + "\": " + error.message() + ".");
    // is_directory follows links, so a link to a folder is accepted as the pool folder.
    if (std::filesystem::is_directory(folder, error))
        return Status::Ok();
    if (std::filesystem::exists(folder, error))
        return Status::Failure("The pool folder \"" + folder.string() + "\" is not a folder.");
    // Parents are created too; an existing one is not an error.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Status::Failure("Could not create the pool folder \"" + folder.string() + "\": " + error.message()
                               + ".");
    return Status::Ok();
}

Status FindPoolFolder(std::filesystem::path& folder)
{
    std::error_code error;
    folder = std::filesystem::absolute(folder, error).lexically_normal();
    // status() is asked only when absolute() succeeded; otherwise the default file_status has type
    // none and the error branch reports the failure.
    const auto status = error ? std::filesystem::file_status{} : std::filesystem::status(folder, error);
    // not_found is tested before `error`, so a missing folder gets its own message whatever the
    // error code holds.
    if (status.type() == std::filesystem::file_type::not_found)
        return Status::Failure("There is no pool folder \"" + folder.string() + "\".");
    if (error)
        return Status::Failure("Could not find the pool folder \"" + folder.string() + "\": " + error.message() + ".");
    if (status.type() != std::filesystem::file_type::directory)
        return Status::Failure("The pool folder \"" + folder.string() + "\" is not a folder.");
    return Status::Ok();
}

}  // namespace tailgate
