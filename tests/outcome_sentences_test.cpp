// The sentences a screen reader speaks after a command, made from the rows
// the solve command really wrote.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "core/roots/problem_state.h"
#include "platform/exception_report.h"
#include "solve/outcome_sentences.h"
#include "tests/recording_view.h"

namespace {

// One solve run: the eps and p texts and the index are put into the view as typed, and expected is
// the whole spoken text.
struct Case {
    const char* name;
    std::string eps, p;
    int index;
    std::string expected;
};

// Runs the command and reads back the rows it wrote, with its fault.
std::string spokenAfter(const Case& c) {
    // The problem state is shared, so each case resets it first; otherwise an earlier case could
    // change this one's result.
    problem = ProblemState{};
    problem.f = f1;
    RecordingView view;
    view.eps = c.eps;
    view.pText = c.p;
    view.index = c.index;
    bool faulted = false;
    std::string fault;
    // The exception is caught rather than passed on, so rows written before the throw are still
    // read: in the p = 0 case the bisection row exists and the Newton fault follows it.
    try {
        RunSolveCommand(view);
    } catch (const std::exception& e) {
        faulted = true;
        fault = ExceptionReportText(e.what());
    }
    WrittenRows rows;
    const ResultRow methods[3] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};
    for (int i = 0; i < 3; ++i) {
        // A row counts only when its root field was written; at() then requires its iteration
        // field as well, and throws if that is missing.
        const auto root = view.fields.find({methods[i], ResultColumn::Root});
        if (root == view.fields.end()) continue;
        rows[i] = {true, root->second, view.fields.at({methods[i], ResultColumn::Iterations})};
    }
    return OutcomeSentences(rows, faulted, fault);
}

TEST(OutcomeSentences, OneSentencePerWrittenRowThenTheFault) {
    const Case cases[] = {
        {"start-up problem", "0,0001", "1", 0,
         "Bisekcja: miejsce zerowe 1,74615478515625, liczba iteracji 14. "
         "Newton: miejsce zerowe 1,74611574088437, liczba iteracji 3. "
         "Regula falsi: miejsce zerowe 1,74616169570694, liczba iteracji 5."},
        {"eps = 0: the cap everywhere", "0", "1", 0,
         "Bisekcja: nie znaleziono miejsca zerowego, liczba iteracji ponad 10000. "
         "Newton: nie znaleziono miejsca zerowego, liczba iteracji ponad 10000. "
         "Regula falsi: nie znaleziono miejsca zerowego, liczba iteracji ponad 10000."},
        {"p = 0: no root, then Newton divides by zero", "0,0001", "0", 0,
         "Bisekcja: nie znaleziono miejsca zerowego, liczba iteracji ponad 10000. "
         "Polecenie przerwał błąd: Floating point division by zero."},
    };
    for (const Case& c : cases) EXPECT_EQ(spokenAfter(c), c.expected) << c.name;
}

TEST(OutcomeSentences, FaultWithoutMessageAndNothingWritten) {
    // A fault with an empty message still gives a sentence, just without the text after the colon;
    // no rows and no fault give an empty string.
    EXPECT_EQ(OutcomeSentences({}, true, ""), "Polecenie przerwał błąd.");
    EXPECT_EQ(OutcomeSentences({}, false, ""), "");
}

TEST(OutcomeSentences, RootNumberOfARow) {
    EXPECT_EQ(RootNumberText({true, "Miejsce zerowe = -0,5", "Liczba iteracji = 1"}), "-0,5");
    // Only a written row with the "Miejsce zerowe = " form yields a number; the not-found text and
    // an unwritten row give an empty string.
    EXPECT_EQ(RootNumberText({true, "Nie znaleziono miejsca zerowego !", "Liczba iteracji n > 10000"}), "");
    EXPECT_EQ(RootNumberText({false, "Miejsce zerowe = 1", "Liczba iteracji = 1"}), "");
}

}  // namespace
