#pragma once
// UTF-8 by code point. Invalid bytes count as one code point each and are replaced by U+FFFD
// wherever text is rebuilt, so a cut never splits a character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kh::utf8 {

// Decodes the code point at text[pos]; advances pos. Invalid sequences give U+FFFD and
// advance by one byte.
char32_t decode(std::string_view text, size_t& pos);
void append(std::string& out, char32_t cp);

size_t length(std::string_view text);                       // code points
std::string substr(std::string_view text, size_t first, size_t count = std::string::npos);
std::string left(std::string_view text, size_t count);      // first count code points
std::vector<std::string> chars(std::string_view text);      // one entry per code point
std::vector<char32_t> code_points(std::string_view text);
std::string from_code_points(const std::vector<char32_t>& cps);
std::string sanitize(std::string_view text);                // invalid bytes → U+FFFD
bool is_valid(std::string_view text);
// Characters that draw nothing and take no room (default-ignorable code points): zero-width
// spaces and joiners, bidirectional controls, the soft hyphen, the byte-order mark, variation
// selectors, fillers, tags and the other format characters.
bool is_invisible(char32_t c);

// Reading the characters of a text one by one: for (char32_t c : utf8::View(text)).
class View {
 public:
  explicit View(std::string_view text) : text_(text) {}
  class iterator {
   public:
    iterator(std::string_view t, size_t p) : text_(t), pos_(p) { load(); }
    char32_t operator*() const { return current_; }
    iterator& operator++() { pos_ = next_; load(); return *this; }
    bool operator!=(const iterator& o) const { return pos_ != o.pos_; }
    size_t byte_offset() const { return pos_; }

   private:
    void load() {
      if (pos_ >= text_.size()) { pos_ = text_.size(); next_ = pos_; return; }
      next_ = pos_;
      current_ = decode(text_, next_);
    }
    std::string_view text_;
    size_t pos_;
    size_t next_ = 0;
    char32_t current_ = 0;
  };
  iterator begin() const { return iterator(text_, 0); }
  iterator end() const { return iterator(text_, text_.size()); }

 private:
  std::string_view text_;
};

}  // namespace kh::utf8
