/*
 * Gives a test its own folder on disk, with helpers to write and read files in it. The folder is
 * made in the constructor and lives as long as the object, so paths taken from it must not be used
 * afterwards.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gillwick::app::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gillwick-app-XXXXXX");
        // mkdtemp replaces the six X in place, so it needs a writable string that ends in them.
        const char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        path = made;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

    std::filesystem::path Write(const std::string& name, std::string_view text) const {
        std::filesystem::path file = path / name;
        // The name may contain subfolders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path path;
};

}  // namespace gillwick::app::test
