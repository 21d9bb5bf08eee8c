/*
 * Builds the comparison window's help as one HTML string. It starts with a fixed block on the
 * table's columns, then a heading and one paragraph per entry of roots::methods(), taken from that
 * entry's help text. Fixed blocks on the stop criteria, start points, step h, Newton basins and
 * keys close it. The pieces are concatenated in a std::string and converted to QString once, at
 * the end.
 */
#include "ui/compare/comparison_help.h"

#include <string>

#include "core/roots/method.h"

namespace {

// Polish HTML describing the table's columns. It covers the status words and when each applies,
// and how evaluations of f are counted, each derivative value counting as one more. It explains
// how the order of convergence is fitted as a least-squares slope of ln e(n+1) against ln e(n)
// over the asymptotic range, with a digits-per-step fit for methods whose steps differ in kind. It
// also covers the Ostrowski efficiency index q^(1/m), and correct digits measured against a root
// computed on 256 bits.
const char* const kColumns =
    "<p><b>Stan</b>: „zbieżna” (|f(x)| ≤ eps w [a, b]), „dokładność maszynowa” (limit iteracji albo "
    "zerowe nachylenie, ale błąd względem miejsca zerowego jest już na poziomie zaokrągleń liczb "
    "double, np. przy eps = 0), „brak zbieżności”, „brak zmiany znaku na [a, b]” (metoda przedziałowa, "
    "f(a) i f(b) tego samego znaku), „poza [a, b]” (ostatni punkt wyszedł z przedziału; cyfry są "
    "liczone względem miejsca zerowego, do którego doszła metoda), „biegun” (przedział zaciska się na "
    "zmianie znaku, przy której |f| rośnie bez ograniczeń, np. tan x na [1; 2]), „błąd obliczeń: …”. "
    "Podpowiedź komórki mówi więcej.</p>"
    "<p><b>Wartości f</b>: ile razy metoda obliczyła f; każda wartość pochodnej liczy się jako jeszcze "
    "jedna.</p>"
    "<p><b>Rząd zbieżności</b> z błędów, nie z jednego kroku: e<sub>n</sub> = |x<sub>n</sub> − x*|, "
    "gdzie x* to miejsce zerowe policzone na 256 bitach, i prosta najmniejszych kwadratów ln "
    "e<sub>n+1</sub> względem ln e<sub>n</sub> w zakresie asymptotycznym: od pierwszego kroku wyraźnie "
    "zbieżnego (błąd poniżej 5 % skali i większy od wszystkich dalszych) do ostatniego błędu powyżej "
    "poziomu zaokrągleń liczb double (64 ulp x*). Nachylenie to rząd. Metody o krokach różnych rodzajów "
    "(Illinois, Anderson–Björck, Brent) zyskują cyfry nierówno: jeden krok prawie nic, następny bardzo "
    "dużo, więc pary kroków niewiele mówią; ich rząd to średni przyrost cyfr −ln e<sub>n</sub> na krok "
    "(prosta ln(−ln e<sub>n</sub>) względem n, rząd = e<sup>nachylenie</sup>). Rząd w granicach 0,1 od "
    "1 to zbieżność liniowa: tabela pokazuje wtedy średni czynnik C = e<sub>n+1</sub>/e<sub>n</sub> "
    "(„liniowa, C ≈ 0,50”). „—” z powodem w podpowiedzi: „za mało kroków” (mniej niż trzy błędy w "
    "zakresie; w doublach Halley często kończy w dwóch krokach), „brak zbieżności”, „poza [a, b]”. Przy "
    "miejscu zerowym wielokrotnym metody rzędu wyższego niż 1 zbiegają tylko liniowo: Newton przy "
    "miejscu k-krotnym ma e<sub>n+1</sub> ≈ (1 − 1/k) e<sub>n</sub>, bo f/f' ≈ (x − x*)/k, więc "
    "dopasowany rząd wynosi 1.</p>"
    "<p><b>Indeks efektywności</b> (Ostrowski): q<sup>1/m</sup>, q rząd, m wartości f na krok. Mówi, "
    "która metoda daje najwięcej cyfr za jedno obliczenie f.</p>"
    "<p><b>Poprawne cyfry</b>: −log<sub>10</sub>(|x − x*| / |x*|); przy x* = 0 bezwzględnie "
    "−log<sub>10</sub>|x − x*| (oznaczone „bezwzgl.”). x* powstaje z bisekcji na 256 bitach na najbliższej "
    "zmianie znaku f wokół wyniku (także przy miejscu zerowym nieparzystej krotności, np. (x − "
    "1)<sup>3</sup>), a gdzie f znaku nie zmienia (krotność parzysta), z metody siecznych na 256 bitach; "
    "najwyżej 19,3 cyfry formatu rozszerzonego. Miejsce zerowe pokazuje 17 cyfr znaczących, f(x) zapis "
    "wykładniczy jak w tabelach iteracji.</p>";

// Which rule ends a run, where the open methods start, what h and its
// absolute step at 0 are, and the basins strip.
const char* const kSettings =
    "<p><b>Kryterium stopu</b> (pole „kryterium stopu”, wspólne dla wszystkich metod): "
    "|f(x<sub>n</sub>)| ≤ eps (kryterium okna głównego i domyślne), |x<sub>n</sub> − "
    "x<sub>n−1</sub>| ≤ eps (krok), b<sub>n</sub> − a<sub>n</sub> ≤ eps (szerokość przedziału; metody "
    "otwarte nie mają przedziału i stosują wtedy kryterium kroku, co mówi wiersz stanu), "
    "|x<sub>n</sub> − x<sub>n−1</sub>| ≤ eps·|x<sub>n</sub>| (krok względny; przy miejscu zerowym w 0 "
    "może nigdy nie zajść) albo oba pierwsze naraz. Pierwsza iteracja wykonuje się zawsze, limit "
    "iteracji obowiązuje przy każdym kryterium. Metoda przedziałowa nie ma punktu przed pierwszym, więc "
    "kryterium kroku sprawdza od drugiej iteracji. Użyte kryterium podają wiersz stanu, CSV i raport "
    "PDF. „Porównaj kryteria” uruchamia metodę wybraną w tabeli przy każdym kryterium po kolei i "
    "pokazuje na stronie „Kryteria stopu” iteracje, wartości f, miejsce zerowe, |f| i błąd względem "
    "x*.</p>"
    "<p><b>Punkty startowe</b>: x<sub>0</sub> dla metod jednopunktowych (Newton z ilorazem, Newton z "
    "pochodną dokładną, Halley, Steffensen; puste pole: środek [a, b]) oraz x<sub>0</sub>, "
    "x<sub>1</sub> metody siecznych (puste: a i b).</p>"
    "<p><b>Krok h</b> ilorazu różnicowego Newtona: d<sub>n</sub> = (f(x<sub>n</sub>) − f((1 − h) "
    "x<sub>n</sub>)) / (h x<sub>n</sub>), domyślnie h = 0,01 jak w oknie głównym. Przy x<sub>n</sub> = 0 "
    "krok h·x<sub>n</sub> jest zerem i iloraz to 0/0, więc na każdym przedziale symetrycznym, np. [−1; "
    "1], Newton okna głównego kończy się błędem. <b>„Bezwzględny h przy x = 0”</b> (tylko w "
    "porównaniu) bierze tam d = (f(0) − f(−h)) / h; okno główne zostaje przy swoim błędzie.</p>"
    "<p><b>Baseny Newtona</b>: pasek pod wykresem f(x) ma jeden punkt startowy na piksel przedziału [a, "
    "b] i kolor miejsca zerowego, do którego dochodzi z niego Newton z pochodną dokładną (najwyżej 100 "
    "kroków, |f| ≤ eps); szary to brak zbieżności. Miejsca zerowe w [a, b] mają kolejne z ośmiu "
    "kolorów; te poza [a, b], do których Newton dochodzi ze startów blisko płaskich fragmentów f, mają "
    "wspólny ciemnoszary kolor, a legenda podaje ich liczbę i zakres (wszystkie wymienia opis wykresu "
    "dla czytnika ekranu). Dla x<sup>3</sup> − 2x + 2 na [−2; 2] starty wokół 0 wpadają w cykl 0 → 1 → 0, "
    "dla atan x starty dalej niż |x| ≈ 1,39 od zera się rozbiegają.</p>";

// This only describes the keys; nothing here binds them.
const char* const kKeys =
    "<p>Klawisze: Enter liczy, Esc przerywa obliczenia albo zamyka okno, Ctrl+Shift+C kopiuje "
    "tabelę.</p>";

}  // namespace

QString comparisonHelpText() {
    // The std::string carries the literals' UTF-8 bytes unchanged until the final conversion.
    std::string text = kColumns;
    // The heading says each following paragraph gives the method's order at a simple root and its
    // evaluations of f per step.
    text += "<p><b>Metody</b> (rząd przy pojedynczym miejscu zerowym; wartości f na krok):</p>";
    // One paragraph per method, in the order roots::methods() returns them, so a method added
    // there gets its help here with no change to this function.
    for (const roots::Method& method : roots::methods()) {
        text += "<p>";
        // The entry's help is inserted as it stands, without escaping, inside its own paragraph.
        text += method.help;
        text += "</p>";
    }
    text += kSettings;
    text += kKeys;
    // fromStdString decodes the bytes as UTF-8, which the non-ASCII characters in the literals
    // (Polish letters, ≤, typographic quotes) need.
    return QString::fromStdString(text);
}
