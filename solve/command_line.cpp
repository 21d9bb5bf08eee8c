/*
 * Reads rownania-cli's options into TextViewOptions and MethodSettings, then takes one of two
 * paths. The comparison path compiles a program, runs RunMethodRows and may write a comparison
 * report. It is taken for --table, a method set other than the window's three, or any comparison
 * setting. The other path runs the solve command through a TextView, then writes the plot and
 * report files. Math-library reports are gathered for the whole run in a file-level list through
 * countReport, and RunCommandLine prints them to the error stream at the end. Option mistakes go
 * to the error stream with kExitUsage.
 */
#include "solve/command_line.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>

#include "core/expr/current_expression.h"
#include "core/expr/parser.h"
#include "core/math/math_library.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "solve/iteration_text.h"
#include "solve/method_rows.h"
#include "solve/solve_command.h"

namespace {

// The functions' captions, the methods' keys and their trace columns come
// from their tables.
std::string helpText() {
    // Both tables are read on each call, so the usage text lists exactly the functions and methods
    // the tables hold; the function count also bounds the --function range printed below.
    const auto functions = roots::builtInFunctions();
    const auto methods = roots::methods();
    std::string text =
        "Użycie: rownania-cli [opcje]\n"
        "\n"
        "Rozwiązuje równanie f(x,p) = 0 w przedziale [a, b] metodą bisekcji, stycznych\n"
        "Newtona i regula falsi, tak jak okno programu rownania, i wypisuje wyniki.\n"
        "\n"
        "Opcje (wartości domyślne jak przy starcie okna):\n"
        "  --function F   badana funkcja (domyślnie 1): numer od 1 do " +
        std::to_string(functions.size()) + "\n";
    // Built-in functions are listed by their one-based number, the same number --function accepts:
    // the table's first entry reads as 1.
    for (std::size_t i = 0; i < functions.size(); ++i)
        text += "                   " + std::to_string(i + 1) + "  " + functions[i].caption() + "\n";
    text +=
        "                 albo wzór f(x,p), np. 'x^3-2*x-5' (opis niżej)\n"
        "  --p TEKST      parametr p (domyślnie \"1\"); tekst, który nie jest liczbą\n"
        "                 całkowitą, daje p = 0\n"
        "  --a TEKST      początek przedziału (domyślnie \"1\")\n"
        "  --b TEKST      koniec przedziału (domyślnie \"4\")\n"
        "  --eps TEKST    dokładność (domyślnie \"0,0001\", z wybranym separatorem)\n"
        "  --separator Z  separator dziesiętny liczb (domyślnie \",\"): jeden znak\n"
        "                 interpunkcyjny inny niż + i -, np. \",\" lub \".\"\n"
        "  --samples      najpierw punkty wykresu: sample<TAB>x<TAB>y\n"
        "  --trace        po każdym wierszu kolejne iteracje metody, z kolumnami\n"
        "                 okna \"Przebieg iteracji\" (x_n, a_n, b_n jak miejsce\n"
        "                 zerowe, f(x_n) i d_n w zapisie wykładniczym):\n";
    // One line per set of columns, the methods that share it joined by "|".
    std::vector<bool> listed(std::size(kResultRows), false);
    // Each pass starts at the first row not yet listed and gathers every later row whose method
    // traces the same columns, so each column set gets one help line: with three rows where the
    // first and third share columns, two lines come out, the first naming both keys joined by |.
    for (std::size_t i = 0; i < std::size(kResultRows); ++i) {
        if (listed[i]) continue;
        const auto columns = methods[MethodOfRow(kResultRows[i])].columns;
        std::string keys;
        for (std::size_t j = i; j < std::size(kResultRows); ++j) {
            const auto other = methods[MethodOfRow(kResultRows[j])].columns;
            // The four-iterator std::equal also compares lengths, so a column list that is only a
            // prefix of another is not the same set.
            if (!std::equal(columns.begin(), columns.end(), other.begin(), other.end())) continue;
            listed[j] = true;
            keys += (keys.empty() ? "" : "|") + std::string(RowName(kResultRows[j]));
        }
        text += "                 trace<TAB>" + keys;
        for (const itertext::Column column : columns)
            text += std::string("<TAB>") + itertext::columnTitle(column);
        text += "\n";
    }
    std::string rowKeys;
    for (const ResultRow row : kResultRows)
        rowKeys += (rowKeys.empty() ? "" : "|") + std::string(RowName(row));
    text +=
        "  --plot PLIK    po wierszach zapisuje wykres, jak go pokazuje okno; format\n"
        "                 według rozszerzenia: .svg, .pdf, .png, .wmf (bez ekranu)\n"
        "  --report PLIK  po wierszach zapisuje raport PDF (A4): zadanie, wykres,\n"
        "                 wyniki, tabele iteracji, zbieżność i po jednym kroku\n"
        "                 każdej metody, jak \"Zapisz raport PDF...\" w oknie\n"
        "                 \"Przebieg iteracji\"; plik musi mieć rozszerzenie .pdf;\n"
        "                 z --method lub --table raport porównania metod, jak\n"
        "                 \"Zapisz raport PDF...\" w oknie \"Porównanie metod\"\n"
        "  --worksheet    raport jako wersja dla studenta: zadanie i wykresy bez\n"
        "                 miejsc zerowych, wartości f i cyfr w tabelach\n"
        "  --list-methods wypisuje metody: klucz<TAB>nazwa\n"
        "  --method M     metody do uruchomienia: klucze rozdzielone przecinkami\n"
        "                 (np. bisection,secant,halley) albo all; domyślnie trzy\n"
        "                 metody okna. Metoda, która nie może dojść do wyniku,\n"
        "                 mówi w swoim wierszu, co się stało (pochodna równa zero,\n"
        "                 brak zmiany znaku na [a, b], błąd obliczeń), a pozostałe\n"
        "                 liczą dalej; --trace podaje kolumny każdej metody\n"
        "  --stop R       kryterium stopu porównania (domyślnie f):\n"
        "                   f        |f(x_n)| <= eps (kryterium okna)\n"
        "                   x        |x_n - x_{n-1}| <= eps\n"
        "                   bracket  b_n - a_n <= eps dla metod z przedziałem,\n"
        "                            dla metod otwartych jak x\n"
        "                   rel-x    |x_n - x_{n-1}| <= eps*|x_n|\n"
        "                   both     f i x naraz\n"
        "                 pierwsza iteracja zawsze się wykonuje, limit zawsze obowiązuje\n"
        "  --x0 TEKST     punkt startowy metod jednopunktowych (Newton, Newton\n"
        "                 z pochodną dokładną, Halley, Steffensen) i pierwszy\n"
        "                 punkt metody siecznych (domyślnie środek [a, b], dla\n"
        "                 siecznych a)\n"
        "  --x1 TEKST     drugi punkt startowy metody siecznych (domyślnie b)\n"
        "  --h TEKST      krok względny ilorazu różnicowego Newtona, 0 < h < 1\n"
        "                 (domyślnie 0,01: iloraz (f(x) - f((1-h)x)) / (hx))\n"
        "  --absolute-h   przy x = 0, gdzie hx = 0 i iloraz to 0/0, krok\n"
        "                 bezwzględny h: (f(0) - f(-h)) / h; okno główne tego nie\n"
        "                 robi i zgłasza błąd\n"
        "  --max-iter N   limit iteracji porównania, od 1 do 1000000 (domyślnie\n"
        "                 10000)\n"
        "                 Każde z tych sześciu ustawień uruchamia porównanie, jak\n"
        "                 --method; zła wartość: wiersz error<TAB>--x0: ...\n"
        "                 z nazwą opcji, kod wyjścia 2\n"
        "  --table        zamiast wierszy tabela porównania, jak ją kopiuje okno\n"
        "                 \"Porównanie metod\": wiersz tytułów, potem metoda, stan,\n"
        "                 miejsce zerowe, f(x), iteracje, wartości f (pochodna\n"
        "                 liczy się jako jedna więcej), rząd zbieżności, indeks\n"
        "                 efektywności, poprawne cyfry (względem pierwiastka\n"
        "                 liczonego na 256 bitach)\n"
        "  --help         ten opis\n"
        "\n"
        "Wzór funkcji (najwyżej 1000 znaków, nawiasy zagnieżdżone do 100 poziomów):\n"
        "  liczby      z kropką lub przecinkiem dziesiętnym: 2  0,1  1.5  2,5E-3\n"
        "  nazwy       x, p, pi, e\n"
        "  działania   + - * / ^ i nawiasy ( ); bez ukrytego mnożenia: 2*x, nie 2x\n"
        "  funkcje     exp cos sin tan ln log sqrt abs atan asin acos sinh cosh tanh\n"
        "              (jeden argument), min(a; b), max(a; b): argumenty rozdziela ';'\n"
        "  ^ wiąże silniej niż minus przed wyrażeniem i łączy się od prawej:\n"
        "  -x^2 = -(x^2), 2^3^2 = 2^9. Potęga o wykładniku całkowitym to mnożenie\n"
        "  (x^3 = x*x*x, x^-2 = 1/(x*x)); inny wykładnik: x^y = exp(y*ln x), tylko\n"
        "  dla x >= 0. ln to logarytm naturalny, log dziesiętny. exp i cos liczą jak\n"
        "  w funkcjach 1 do 4 (argument zaokrąglony do double). Wielkość liter ma\n"
        "  znaczenie. Wszystko liczone w arytmetyce rozszerzonej; dzielenie przez zero,\n"
        "  przepełnienie i działanie niedozwolone (ln(-1), sqrt(-1)) to błąd obliczeń.\n"
        "\n"
        "Wynik: po jednym wierszu na metodę, pola rozdzielone tabulatorem:\n"
        "  " +
        rowKeys +
        "<TAB>miejsce zerowe<TAB>liczba iteracji<TAB>residuum\n"
        "Z --method lub --table wzór funkcji 1 do 4 to jej postać zapisana wzorem\n"
        "(np. cos(p*x)+exp(-x)), dającą te same wartości; --samples i --plot\n"
        "działają wtedy tylko z trzema metodami okna.\n"
        "Błąd obliczeń: wiersz error<TAB>komunikat, kod wyjścia 1.\n"
        "Niepoprawna liczba: wiersz error<TAB>--eps: niepoprawna liczba \"abc\"\n"
        "(separator dziesiętny \",\"), z nazwą opcji, kod wyjścia 2.\n"
        "Niepoprawny wzór: wiersz error<TAB>Błąd w funkcji, znak N: ..., kod wyjścia 2.\n"
        "Niepoprawne opcje: kod wyjścia 64.\n"
        "Wykres (--plot) i raport (--report): brak programu rysującego 69, błąd rysowania 70,\n"
        "pliku nie da się zapisać 73 (wcześniejszy plik zostaje nietknięty).\n"
        "Nieudany zapis wyników (np. pełny dysk, zamknięty potok): komunikat na stderr,\n"
        "kod wyjścia 74.\n"
        "Za mało pamięci (także przy rysowaniu): komunikat na stderr, kod wyjścia 71.\n"
        "Komunikaty biblioteki matematycznej (exp: OVERFLOW error) idą na stderr,\n"
        "każdy raz na uruchomienie, z liczbą wystąpień, gdy było ich więcej: (x10052).\n";
    return text;
}

// The math library's reports of one run, each text once with how often it
// came: a run on f3 over [700, 800] overflows exp thousands of times.
std::vector<std::pair<std::string, long>> reports;

// Linear search over the texts seen so far: the list holds one entry per distinct text, so a
// message repeated thousands of times only raises its count.
void countReport(const std::string& text) {
    for (auto& [seen, count] : reports)
        if (seen == text) {
            ++count;
            return;
        }
    reports.emplace_back(text, 1);
}

// Prints in the order the texts first came, adding the count only for a text that came more than
// once, as in "exp: OVERFLOW error (x10052)".
void printReports(std::FILE* err) {
    for (const auto& [text, count] : reports) {
        if (count > 1)
            std::fprintf(err, "%s (x%ld)\n", text.c_str(), count);
        else
            std::fprintf(err, "%s\n", text.c_str());
    }
}

// A separator must not be readable as part of a number: no digit, sign,
// exponent letter or blank, and nothing outside plain ASCII punctuation.
bool usableSeparator(const std::string& text) {
    if (text.size() != 1) return false;
    const char c = text[0];
    // The c > ' ' test matters beyond blanks: std::strchr also finds the terminating NUL, so
    // without it a zero character would pass. The list is ASCII punctuation without + and -, so
    // ',' and '.' pass while 'e', '5' or '+' fail.
    return c > ' ' && c < 0x7F && std::strchr("!\"#$%&'()*,./:;<=>?@[\\]^_`{|}~", c) != nullptr;
}

// Holds the streams and the optional file writer for one run; run() parses and executes, and
// leaves the plot samples and recorded iterations in the public fields for RunCommandLine to move
// out.
class Command {
public:
    Command(std::FILE* out, std::FILE* err, CommandFiles* files) : out_(out), err_(err), files_(files) {}

    int run(const std::vector<std::string>& arguments);
    std::vector<std::pair<double, double>> samples;
    std::shared_ptr<const CommandIterations> iterations;

private:
    int usageError(const std::string& what) {
        std::fprintf(err_, "rownania-cli: %s\n(--help opisuje opcje)\n", what.c_str());
        return kExitUsage;
    }

    std::FILE* out_;
    std::FILE* err_;
    // Null in a front end that writes no files; --plot and --report are then unknown options,
    // which is what keeps the later writePlot and writeReport calls from reaching a null pointer.
    CommandFiles* files_;
};

int Command::run(const std::vector<std::string>& arguments) {
    TextViewOptions options;
    MethodSettings settings;
    // Tells whether the default tolerance must be built after parsing, once the final separator is
    // known.
    bool epsGiven = false;
    std::string plotFile, reportFile;
    std::optional<std::string> formula;
    std::vector<const roots::Method*> chosenMethods;
    bool table = false, worksheet = false;
    const std::size_t argc = arguments.size();
    for (std::size_t i = 0; i < argc; ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument as this option's value and moves i past it, so the value is
        // never read as an option even when it starts with --; at the end of the list it gives
        // false and leaves i alone.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = arguments[++i];
            return true;
        };
        std::string text;
        // Help and the method list end the run at once with code 0; options after them are not
        // read, while an invalid option before them has already returned a usage error.
        if (arg == "--help" || arg == "-h") {
            std::fputs(helpText().c_str(), out_);
            return 0;
        } else if (arg == "--list-methods") {
            PrintMethodList(out_);
            return 0;
        } else if (arg == "--method") {
            std::string error;
            if (!value(text)) return usageError("--method wymaga kluczy metod albo all");
            // An empty list means ParseMethodList refused the text, and its error text becomes the
            // usage message.
            chosenMethods = ParseMethodList(text, error);
            if (chosenMethods.empty()) return usageError(error);
        } else if (arg == "--table") {
            table = true;
        } else if (arg == "--worksheet") {
            worksheet = true;
        } else if (arg == "--samples") {
            options.samples = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--function") {
            const std::size_t count = roots::builtInFunctions().size();
            const std::string wanted =
                "--function wymaga numeru od 1 do " + std::to_string(count) + " albo wzoru funkcji";
            if (!value(text)) return usageError(wanted);
            // A bare whole number is a function's number, never a constant
            // function: "5" is a mistyped number.
            if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
                // At most nine digits keep std::stol inside a 32-bit long; a longer run of digits,
                // or a number with no built-in function, is a usage error.
                const roots::Function* builtIn =
                    text.size() <= 9 ? roots::builtInFunctionNumbered(std::stol(text)) : nullptr;
                if (!builtIn) return usageError(wanted);
                // The index is zero-based: --function 2 gives functionIndex 1. A number given
                // after a formula replaces it, just as a later formula replaces a number.
                options.functionIndex = static_cast<int>(std::stol(text)) - 1;
                formula.reset();
            } else {
                formula = text;
            }
        } else if (arg == "--separator") {
            if (!value(text) || !usableSeparator(text))
                return usageError("--separator wymaga jednego znaku interpunkcyjnego innego niż + i -");
            options.separator = text[0];
        } else if (arg == "--plot" && files_) {
            // The name is checked while parsing, so a wrong extension is a usage error before
            // anything is computed.
            if (!value(plotFile) || !files_->plotNameAccepted(plotFile))
                return usageError("--plot wymaga nazwy pliku z rozszerzeniem .svg, .pdf, .png lub .wmf");
        } else if (arg == "--report" && files_) {
            if (!value(reportFile) || !files_->reportNameAccepted(reportFile))
                return usageError("--report wymaga nazwy pliku z rozszerzeniem .pdf");
        } else if (arg == "--p") {
            if (!value(options.p)) return usageError("--p wymaga wartości");
        } else if (arg == "--a") {
            if (!value(options.a)) return usageError("--a wymaga wartości");
        } else if (arg == "--b") {
            if (!value(options.b)) return usageError("--b wymaga wartości");
        } else if (arg == "--eps") {
            if (!value(options.eps)) return usageError("--eps wymaga wartości");
            epsGiven = true;
        } else if (std::string* into = arg == "--stop"       ? &settings.stop
                                       : arg == "--x0"       ? &settings.x0
                                       : arg == "--x1"       ? &settings.x1
                                       : arg == "--h"        ? &settings.h
                                       : arg == "--max-iter" ? &settings.maxIter
                                                             : nullptr) {
            // The five comparison options keep their text unparsed here; `given` sends the run to
            // the comparison branch, and `arguments` keeps each option with its value, in order,
            // for the comparison report.
            if (!value(*into)) return usageError(arg + " wymaga wartości");
            settings.given = true;
            settings.arguments.insert(settings.arguments.end(), {arg, *into});
        } else if (arg == "--absolute-h") {
            settings.absoluteH = true;
            settings.given = true;
            settings.arguments.push_back(arg);
        } else {
            return usageError("nieznana opcja " + arg);
        }
    }

    // The built-in tolerance is written with the chosen separator.
    if (!epsGiven) options.eps = std::string("0") + options.separator + "0001";
    // A typed function is compiled once the options are known to be right,
    // and stands in for the built-in one for the whole run.
    std::optional<expr::Program> program;
    if (formula) {
        try {
            program = expr::compile(*formula);
        } catch (const expr::ExpressionError& e) {
            std::fprintf(out_, "error\t%s\n", e.what());
            // A formula that does not compile is an error row on the output stream, not a usage
            // error, and gives kExitBadNumber.
            return kExitBadNumber;
        }
        // Index -1 marks the typed function, so functionText below must take the formula text
        // instead of a number.
        options.functionIndex = -1;
    }
    // The report names a built-in function by its one-based number (functionIndex 0 becomes "1")
    // and a typed one by its text as given.
    const std::string functionText = formula ? *formula : std::to_string(options.functionIndex + 1);
    // Other methods than the window's three, or the table: the comparison's
    // run, on the typed form of a built-in function.
    const bool windowMethods =
        chosenMethods.empty() ||
        (chosenMethods.size() == 3 && chosenMethods[0] == &roots::methods()[0] &&
         chosenMethods[1] == &roots::methods()[1] && chosenMethods[2] == &roots::methods()[2]);
    if (worksheet && reportFile.empty()) return usageError("--worksheet działa tylko z --report");
    // The comparison branch: --table, a method set other than the window's first three in their
    // order, or any comparison setting. Its rows come from RunMethodRows, not from a TextView, so
    // there are no solve-command samples to print or plot.
    if (table || !windowMethods || settings.given) {
        if (options.samples || !plotFile.empty())
            return usageError(
                "--samples i --plot działają tylko z trzema metodami okna, bez --table i bez ustawień "
                "porównania (--stop, --x0, --x1, --h, --absolute-h, --max-iter)");
        // Without --method the comparison still runs the table's first three methods.
        if (chosenMethods.empty())
            for (int i = 0; i < 3; ++i)
                chosenMethods.push_back(&roots::methods()[static_cast<std::size_t>(i)]);
        // A built-in function is compiled from its written form, so the comparison always works on
        // an expr::Program; functionIndex + 1 turns the zero-based index back into its number.
        const expr::Program typed =
            program ? *program
                    : expr::compile(roots::builtInFunctionNumbered(options.functionIndex + 1)->form());
        // Installed before any method runs, on either branch, so every library report of this run
        // lands in the shared list.
        mathlib::setErrorReporter(countReport);
        int status = RunMethodRows(options, settings, typed, chosenMethods, table, out_);
        // The comparison's handout, when the numbers were read.
        if (!reportFile.empty() && status == 0) {
            // The report lists the compared methods by key, joined by commas as --method takes
            // them, and is written only when the rows ended with status 0.
            std::string keys;
            for (const roots::Method* method : chosenMethods)
                keys += (keys.empty() ? "" : ",") + std::string(method->key);
            status =
                files_->writeReport({reportFile, options, functionText, worksheet, keys, settings.arguments});
        }
        return status;
    }
    std::optional<expr::CurrentExpression> current;
    // Emplaced only for a typed formula and kept in the optional until run returns, so it spans
    // the solve command and the plot and report written after it.
    if (program) current.emplace(*program);

    mathlib::setErrorReporter(countReport);
    problem.f = program ? expr::CurrentExpression::function() : f1;
    TextView view(options, out_);
    int status = 0;
    try {
        RunSolveCommand(view);
        // A number the view refused to read gives kExitBadNumber even though nothing threw.
        status = view.inputRejected() ? kExitBadNumber : 0;
    } catch (const std::bad_alloc&) {
        // Out of memory does not become a fault row: it leaves run, skips printReports in
        // RunCommandLine and reaches that function's caller.
        throw;  // to the program's boundary
    } catch (const std::exception& e) {
        // Any other exception becomes a fault row through the view, with its message, and
        // kExitFault; one of unknown type gets an empty message.
        view.showFault(e.what());
        status = kExitFault;
    } catch (...) {
        view.showFault("");
        status = kExitFault;
    }
    // The samples are taken whatever happened, so a plot can follow a fault too.
    samples = view.samples();
    // Iterations are kept only when the numbers were read and the view recorded them; the program
    // is copied alongside so that later pictures of a typed function can make it current again.
    if (!view.inputRejected() && view.iterationRecord())
        iterations = std::make_shared<const CommandIterations>(CommandIterations{
            *view.iterationRecord(), program ? std::make_optional(*program) : std::nullopt});
    // The plot as the window shows it after the command, also after a fault;
    // a rejected number leaves nothing to plot.
    if (!plotFile.empty() && !view.inputRejected()) {
        // The interval is the global problem's a and b as they stand after the command, not the
        // option texts.
        const int plotted =
            files_->writePlot(plotFile, options.separator, problem.a, problem.b, view.samples());
        // A failed plot or report replaces the status, even a kExitFault from the command; a
        // success leaves the status as it was.
        if (plotted != 0) status = plotted;
    }
    if (!reportFile.empty() && !view.inputRejected()) {
        const int written = files_->writeReport({reportFile, options, functionText, worksheet, {}, {}});
        if (written != 0) status = written;
    }
    return status;
}

}  // namespace

// The file-level report list is cleared first, so each call's counts start from zero.
CommandOutcome RunCommandLine(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                              CommandFiles* files) {
    reports.clear();
    Command command(out, err, files);
    CommandOutcome outcome;
    outcome.exitCode = command.run(arguments);
    outcome.samples = std::move(command.samples);
    outcome.iterations = std::move(command.iterations);
    // Reports are printed after the rows and after any usage error, also when --help ended the run
    // with 0.
    printReports(err);
    return outcome;
}
