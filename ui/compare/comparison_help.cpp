#include "ui/compare/comparison_help.h"

#include <string>

#include "core/roots/method.h"

namespace {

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
    "gdzie x* to miejsce zerowe policzone w MPFR na 256 bitach, i prosta najmniejszych kwadratów ln "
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
    "−log<sub>10</sub>|x − x*| (oznaczone „bezwzgl.”). x* powstaje z bisekcji w MPFR na najbliższej "
    "zmianie znaku f wokół wyniku (także przy miejscu zerowym nieparzystej krotności, np. (x − "
    "1)<sup>3</sup>), a gdzie f znaku nie zmienia (krotność parzysta), z metody siecznych w MPFR; "
    "najwyżej 19,3 cyfry formatu rozszerzonego. Miejsce zerowe pokazuje 17 cyfr znaczących, f(x) zapis "
    "wykładniczy jak w tabelach iteracji.</p>";

const char* const kKeys =
    "<p>Klawisze: Enter liczy, Esc przerywa obliczenia albo zamyka okno, Ctrl+Shift+C kopiuje "
    "tabelę.</p>";

}  // namespace

QString comparisonHelpText() {
    std::string text = kColumns;
    text += "<p><b>Metody</b> (rząd przy pojedynczym miejscu zerowym; wartości f na krok):</p>";
    for (const roots::Method& method : roots::methods()) {
        text += "<p>";
        text += method.help;
        text += "</p>";
    }
    text += kKeys;
    return QString::fromStdString(text);
}
