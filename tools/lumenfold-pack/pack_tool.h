#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumenfold::pack_tool {

// One line "lumenfold-pack: message" on standard error; returns status 1.
int Fail(const std::string& message);
int Usage();

// Bytes from a file or the command line, with control characters escaped
// so that a message cannot drive the terminal.
std::string Printable(std::string_view name);

// Why a path cannot be read as a file, as plainly as lstat can tell: empty
// for a regular file. A symbolic link counts as not a regular file when
// noLinks is set.
std::string FileProblem(const std::string& path, bool noLinks = false);

// lumenfold-pack tag NAME OUT [--image PICTURE]
int Tag(const std::vector<std::string>& args);

// lumenfold-pack install FOLDER [--into INSTALLDIR]; toolFolder is the
// default install folder.
int Install(const std::vector<std::string>& args, const std::string& toolFolder);

}  // namespace lumenfold::pack_tool
