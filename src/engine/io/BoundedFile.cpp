/*
 * Vets a path by type and size, then reads it in pieces while counting the bytes again. ReadText
 * starts with Check, but the file can change between the two, so its own count has the last word.
 * Refusals are phrases without the file's name, for the caller to put after it.
 */
#include "engine/io/BoundedFile.h"

#include <exception>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

std::string Describe(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::not_found:
            return "does not exist";
        case std::filesystem::file_type::directory:
            return "is a folder, not a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "is a device, not a file";
        case std::filesystem::file_type::fifo:
        case std::filesystem::file_type::socket:
            return "is a pipe or socket, not a file";
        default:
            return "is not a plain file";
    }
}

// The size comes as text so that ReadText, which stops early, can say "at least" before it.
std::string TooLarge(std::string_view size, std::uintmax_t limit) {
    return "is " + std::string(size) + " bytes, more than the " + std::to_string(limit) +
           " bytes such a file may have";
}

}  // namespace

std::optional<std::string> BoundedFile::Check(const std::filesystem::path& file,
                                              std::uintmax_t limit) {
    std::error_code failure;
    // status follows links, so a link to a device or a loop of links shows up here.
    const std::filesystem::file_status status = std::filesystem::status(file, failure);
    // A missing file can set failure as well; it is let through so that Describe can say "does not
    // exist".
    if (failure && status.type() != std::filesystem::file_type::not_found) {
        return "cannot be read: " + failure.message();
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return Describe(status.type());
    }
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    if (failure) {
        return "cannot be read: " + failure.message();
    }
    // A file of exactly limit bytes passes.
    if (size > limit) {
        return TooLarge(std::to_string(size), limit);
    }
    return std::nullopt;
}

std::optional<std::string> BoundedFile::ReadText(const std::filesystem::path& file,
                                                 std::uintmax_t limit, std::string& error) {
    if (std::optional<std::string> refused = Check(file, limit)) {
        error = *refused;
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot be opened";
            return std::nullopt;
        }
        std::string text;
        char buffer[1u << 16u];
        // The last piece rarely fills the buffer, so read fails although bytes arrived; gcount
        // saves them. A file of 70000 bytes comes as 65536 and then 4464.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            // Checked after each piece, so text never exceeds the limit by more than one buffer.
            if (text.size() > limit) {
                error = TooLarge("at least " + std::to_string(text.size()), limit);
                return std::nullopt;
            }
        }
        // Reaching the end sets eof and fail but not bad, so this catches only real read errors.
        if (in.bad()) {
            error = "reading it failed";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& failure) {
        // Running out of memory while text grows ends up here too, as a message.
        error = std::string("reading it failed: ") + failure.what();
        return std::nullopt;
    }
}

}  // namespace engine
