/*
 * Builds a property list as text, one element per line, indented by a tab for each open dict.
 * beginDict and endDict move the depth, and text wraps the body in the header and plist tag.
 */
#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

// Escapes only &, < and >, which covers element text: "a<b" becomes "a&lt;b".
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

void PlistWriter::indent() { body_.append(static_cast<std::size_t>(depth_), '\t'); }

void PlistWriter::beginDict() {
  indent();
  body_ += "<dict>\n";
  ++depth_;
}

void PlistWriter::endDict() {
  // Depth drops before indenting, so the closing tag lines up with its opening tag.
  --depth_;
  indent();
  body_ += "</dict>\n";
}

void PlistWriter::key(const std::string& name) {
  indent();
  body_ += "<key>" + xmlEscape(name) + "</key>\n";
}

void PlistWriter::string(const std::string& value) {
  indent();
  body_ += "<string>" + xmlEscape(value) + "</string>\n";
}

void PlistWriter::integer(long value) {
  indent();
  body_ += "<integer>" + std::to_string(value) + "</integer>\n";
}

void PlistWriter::boolean(bool value) {
  indent();
  body_ += value ? "<true/>\n" : "<false/>\n";
}

std::string PlistWriter::text() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body_ + "</plist>\n";
}

}  // namespace assetgen
