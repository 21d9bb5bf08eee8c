/*
 * Builds the spoken summary of a command from the root and iteration texts its rows show. It
 * rewords their fixed prefixes into phrases instead of formatting numbers again, so the sentences
 * carry the same digits as the rows. Rows are taken in the order bisection, Newton, regula falsi,
 * rows not written are skipped, and any fault sentence comes last.
 */
#include "solve/outcome_sentences.h"

#include "solve/iteration_text.h"

namespace {

const std::string kRootPrefix = "Miejsce zerowe = ";
const std::string kCountPrefix = "Liczba iteracji = ";
const std::string kCapPrefix = "Liczba iteracji n > ";

// rfind at position 0 matches only at the start of the text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A field's text as the middle of a sentence: "= " and "n > " read as
// words, the trailing " !" dropped, the first letter small.
std::string rootPhrase(const std::string& text) {
    if (startsWith(text, kRootPrefix)) return "miejsce zerowe " + text.substr(kRootPrefix.size());
    std::string phrase = text;
    // "Nie znaleziono miejsca zerowego !" becomes "nie znaleziono miejsca zerowego".
    if (phrase.size() >= 2 && phrase.compare(phrase.size() - 2, 2, " !") == 0)
        phrase.resize(phrase.size() - 2);
    if (!phrase.empty() && phrase[0] == 'N') phrase[0] = 'n';
    return phrase;
}

std::string countPhrase(const std::string& text) {
    if (startsWith(text, kCountPrefix)) return "liczba iteracji " + text.substr(kCountPrefix.size());
    // "Liczba iteracji n > 10000" becomes "liczba iteracji ponad 10000".
    if (startsWith(text, kCapPrefix)) return "liczba iteracji ponad " + text.substr(kCapPrefix.size());
    return text;
}

}  // namespace

std::string RootNumberText(const WrittenRow& row) {
    // A written row without the root prefix found no root, so it gives the empty text too.
    if (!row.written || !startsWith(row.root, kRootPrefix)) return {};
    return row.root.substr(kRootPrefix.size());
}

std::string OutcomeSentences(const WrittenRows& rows, bool faulted, const std::string& faultText) {
    const ResultRow methods[3] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};
    std::string text;
    // Index i of rows matches methods[i], which gives each row its method's title.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].written) continue;
        if (!text.empty()) text += ' ';
        text += std::string(itertext::methodTitle(methods[i])) + ": " + rootPhrase(rows[i].root) + ", " +
                countPhrase(rows[i].iterations) + ".";
    }
    if (faulted) {
        if (!text.empty()) text += ' ';
        // An empty fault text still gives a complete sentence ending in a period.
        text += faultText.empty() ? "Polecenie przerwał błąd." : "Polecenie przerwał błąd: " + faultText;
    }
    return text;
}
