#pragma once
// What one command came to, in words a screen reader speaks: one short
// sentence per method whose row the command wrote, read from the row's own
// texts, and the fault that ended the command, if one did. Plain C++, no Qt.
#include <array>
#include <string>

#include "solve/solve_view.h"

// The root and iteration texts of one row as the command wrote them, or
// nothing when the command did not reach the row.
struct WrittenRow {
    bool written = false;
    std::string root;        // "Miejsce zerowe = 1,746...", "Nie znaleziono miejsca zerowego !"
    std::string iterations;  // "Liczba iteracji = 14", "Liczba iteracji n > 10000"
};

using WrittenRows = std::array<WrittenRow, 3>;  // bisection, Newton, regula falsi

// "Bisekcja: miejsce zerowe 1,74615478515625, liczba iteracji 14." per
// written row; "Polecenie przerwał błąd: <fault>" after them when `faulted`.
std::string OutcomeSentences(const WrittenRows& rows, bool faulted, const std::string& faultText);

// The root of a written row as a number text ("1,74615478515625"), or an
// empty text when the row found none.
std::string RootNumberText(const WrittenRow& row);
