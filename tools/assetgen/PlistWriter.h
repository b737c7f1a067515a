// Writes an XML property list as a stream of calls; the caller keeps the nesting balanced.
#pragma once

#include <string>

namespace assetgen {

class PlistWriter {
 public:
  void beginDict();
  void endDict();
  void key(const std::string& name);
  void string(const std::string& value);
  void integer(long value);
  void boolean(bool value);

  // The whole document, header and closing tag included.
  std::string text() const;

 private:
  void indent();
  std::string body_;
  int depth_ = 0;
};

std::string xmlEscape(const std::string& text);

}  // namespace assetgen
