#pragma once
// The manual pages' lists of methods, written from the method table when
// the pages are built, so that a method added to the table stands in them
// without anyone editing a page. A page's source holds a marker where a
// list goes:
//   @METHOD_KEYS@          on a line of its own: one line per method,
//                          key<TAB>title, as rownania-cli --list-methods
//                          prints them;
//   @METHOD_TITLES_AND@    every title the comparison window shows, in the
//   @METHOD_TITLES_I@      table's order, joined by commas and, before the
//                          last, " and " (English) or " i " (Polish).
#include <span>
#include <string>

#include "core/roots/method.h"

namespace manpage {

// Text as troff reads it: "-" as "\-", the en dash as "\(en", "\" as "\e".
std::string troffText(const std::string& text);

// The page's source with each marker replaced by its list of `methods`.
std::string fillMethodLists(const std::string& page, std::span<const roots::Method> methods);

}  // namespace manpage
