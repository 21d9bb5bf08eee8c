/*
 * Fills a manual page's source with method lists taken from the method table, escaped so troff
 * prints them as written. One line for each method replaces the keys marker. Comma-joined titles
 * with an English or Polish final conjunction replace the title markers.
 */
#include "packaging/man_method_lists.h"

namespace manpage {

namespace {

void replaceAll(std::string& text, const std::string& marker, const std::string& by) {
    // The next search starts after the inserted text, so a replacement that itself contains the
    // marker is never replaced again.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
        text.replace(at, marker.size(), by);
}

std::string titles(std::span<const roots::Method> methods, const std::string& lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // The last join goes only before the final title: three titles A, B, C with " and " give
        // "A, B and C", and a single title stands alone.
        if (i > 0) text += i + 1 == methods.size() ? lastJoin : ", ";
        text += troffText(methods[i].titleBesideOthers());
    }
    return text;
}

}  // namespace

std::string troffText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            out += "\\e";
        } else if (text[i] == '-') {
            out += "\\-";
        } else if (text.compare(i, 3, "\u2013") == 0) {
            out += "\\(en";
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string fillMethodLists(const std::string& page, std::span<const roots::Method> methods) {
    std::string text = page;
    std::string keys;
    for (const roots::Method& method : methods)
        keys += troffText(method.key) + "\t" + troffText(method.titleBesideOthers()) + "\n";
    // The marker's own newline goes with it, so the line becomes the key lines; with no methods
    // the line disappears.
    replaceAll(text, "@METHOD_KEYS@\n", keys);
    replaceAll(text, "@METHOD_TITLES_AND@", titles(methods, " and "));
    replaceAll(text, "@METHOD_TITLES_I@", titles(methods, " i "));
    return text;
}

}  // namespace manpage
