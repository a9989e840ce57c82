#include "platform/JsonText.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

using json = nlohmann::json;

// Builds the document from the parser's events with a stack of its own, so that neither the
// parse nor a failure walks the document recursively.
class Builder {
  public:
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        open_.back().key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& failure) {
        Fail("not valid JSON: " + WithoutId(failure.what()));
        return false;
    }

    json TakeRoot() { return std::move(root_); }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    struct Container {
        json* node;
        std::string key;
    };

    // nlohmann's messages start with "[json.exception.parse_error.101] ", which tells a player
    // nothing.
    static std::string WithoutId(std::string_view message) {
        if (message.starts_with('[')) {
            std::size_t end = message.find("] ");
            if (end != std::string_view::npos) {
                message.remove_prefix(end + 2);
            }
        }
        return std::string(message);
    }

    // Where the value being read goes: its container's path plus its key or index.
    void Fail(std::string error) {
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Container& container = open_[i];
            if (container.node->is_object()) {
                if (!container.key.empty()) {
                    path_ += (path_.empty() ? "" : ".") + container.key;
                }
            } else {
                // Inner containers hold their child already; the innermost does not hold the
                // value that failed yet.
                std::size_t size = container.node->size();
                std::size_t index = i + 1 < open_.size() && size > 0 ? size - 1 : size;
                path_ += '[';
                path_ += std::to_string(index);
                path_ += ']';
            }
        }
        error_ = std::move(error);
    }

    json* Place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Container& container = open_.back();
        if (container.node->is_array()) {
            container.node->push_back(std::move(value));
            return &container.node->back();
        }
        json& slot = (*container.node)[container.key];
        slot = std::move(value);
        return &slot;
    }

    bool Put(json value) {
        Place(std::move(value));
        EndMember();
        return true;
    }

    // Between the members of an object, a failure belongs to the object, not to the member
    // before it.
    void EndMember() {
        if (!open_.empty() && open_.back().node->is_object()) {
            open_.back().key.clear();
        }
    }

    bool Open(json container) {
        if (open_.size() >= JsonText::MAX_DEPTH) {
            Fail("nested more than " + std::to_string(JsonText::MAX_DEPTH) +
                 " lists and objects deep");
            return false;
        }
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        EndMember();
        return true;
    }

    json root_;
    std::vector<Container> open_;
    std::string path_;
    std::string error_;
};

}  // namespace

JsonText::Result JsonText::Parse(std::string_view text) {
    Builder builder;
    bool parsed = false;
    try {
        parsed = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& failure) {
        // The parser reports through parse_error; this is only for running out of memory.
        return {std::nullopt, "", std::string("cannot be read: ") + failure.what()};
    }
    if (!parsed) {
        return {std::nullopt, builder.path(), builder.error()};
    }
    return {builder.TakeRoot(), "", ""};
}

}  // namespace platform
