/*
 * Gives the main window's controls their Polish accessible names and descriptions, and ties the p
 * label to the spin box's editor. It also builds the chart's accessible description from the
 * chosen function, p, the interval, the range of the plotted y values and the roots of the rows
 * the last command wrote. The nine result fields are named from each method's title plus their
 * column's quantity, so they follow the titles the iteration texts use.
 */
#include "ui/window_access.h"

#include <QAbstractButton>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/roots/problem_state.h"
#include "platform/number_text.h"
#include "platform/spin_edit.h"
#include "solve/iteration_text.h"
#include "ui/formularz.h"

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The description is optional: a null pointer leaves the widget's existing description unchanged.
void name(QWidget* widget, const char* accessibleName, const char* description = nullptr) {
    widget->setAccessibleName(utf8(accessibleName));
    if (description) widget->setAccessibleDescription(utf8(description));
}

QString number(const TFormularz& window, double value) {
    return QString::fromStdString(numtext::rootText(value, window.decimalSeparator()));
}

// A value's first three significant digits, for the range of the plot.
QString shortNumber(const TFormularz& window, double value) {
    // Three significant digits, then the window's separator: 0.012345 gives "0.0123" and, with
    // ',', "0,0123".
    QString text = QString::number(value, 'g', 3);
    text.replace(QLatin1Char('.'), QLatin1Char(window.decimalSeparator()));
    return text;
}

}  // namespace

void nameFormularzControls(TFormularz& w) {
    name(w.RadioGroup1, "Badana funkcja", "Strzałki w górę i w dół wybierają funkcję i liczą od nowa.");
    const char* const functions[4] = {
        "f(x, p) = cos(p·x) + exp(−x)",
        "f(x, p) = exp(−x) − cos(x) − p·x/10",
        "f(x, p) = exp(x) − p·x − 2",
        "f(x, p) = f3(x, 2) = exp(x) − 2·x − 2",
    };
    // These formulas are the radio items' names, and functionChartDescription reads them back
    // through accessibleName, so the chart's text names the function as the chooser does.
    for (int i = 0; i < 4; ++i) name(w.RadioGroup1Items[i], functions[i]);

    // The buddy is the editor inside the spin box, so the label's mnemonic puts the focus where p
    // is typed.
    w.Label4->setBuddy(w.CSpinEdit1->editor());
    name(w.Label4, "p =");
    name(w.CSpinEdit1, "Parametr p");
    name(w.CSpinEdit1->editor(), "Parametr p",
         "Liczba całkowita. Strzałki w górę i w dół zmieniają ją o 1; każda zmiana liczy od nowa.");
    name(w.CSpinEdit1->upButton(), "Zwiększ p o 1");
    name(w.CSpinEdit1->downButton(), "Zmniejsz p o 1");

    name(w.LE1Label, "początek przedziału a =");
    name(w.LE1, "Początek przedziału a");
    name(w.LE2Label, "koniec przedziału b =");
    name(w.LE2, "Koniec przedziału b");
    name(w.LE3Label, "zadaj dokładność =");
    name(w.LE3, "Dokładność eps", "Metody kończą, gdy |f(x)| nie przekracza eps.");

    name(w.Chart1, "Wykres badanej funkcji f(x)");

    name(w.BitBtn1, "Podaj wynik i przerysuj wykres",
         "Liczy miejsca zerowe trzema metodami i rysuje wykres od nowa.");
    name(w.BitBtn2, "Zapisz wykres", "Zapisuje wykres jako metaplik Windows (WMF).");

    name(w.Label1, "Metoda bisekcji / połowienia przedziału");
    name(w.Label2, "Metoda Newtona (stycznych) – punkt startowy = środek przedziału");
    name(w.Label3, "Metoda regula falsi");

    const ResultRow methods[3] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};
    // Rows follow methods[] and columns follow quantities[] (root, iterations, residual), the same
    // grid as FormularzView::resultField.
    QLineEdit* const fields[3][3] = {
        {w.ME1, w.ME2, w.ME3},
        {w.Edit1, w.Edit2, w.Edit3},
        {w.Edit4, w.Edit5, w.Edit6},
    };
    const char* const quantities[3] = {": miejsce zerowe", ": liczba iteracji", ": residuum"};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            fields[row][column]->setAccessibleName(utf8(itertext::methodTitle(MethodOfRow(methods[row]))) +
                                                   utf8(quantities[column]));
}

QString functionChartDescription(const TFormularz& w, const WrittenRows& rows) {
    // An index outside the four items falls back to the generic "f(x, p)".
    const int index = w.RadioGroup1ItemIndex();
    QString text =
        QStringLiteral("Wykres ") +
        (index >= 0 && index < 4 ? w.RadioGroup1Items[index]->accessibleName() : QStringLiteral("f(x, p)")) +
        QStringLiteral(" dla p = %1 na przedziale od ").arg(problem.p) + number(w, problem.a) +
        QStringLiteral(" do ") + number(w, problem.b) + QStringLiteral(".");
    // Starting from +inf and -inf, low <= high holds only once at least one point is seen, so an
    // empty series takes the "no points" branch.
    double low = INFINITY, high = -INFINITY;
    for (const QPointF& point : w.Series1->points()) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
    }
    if (low <= high)
        text += utf8(" Wartości od ") + shortNumber(w, low) + QStringLiteral(" do ") + shortNumber(w, high) +
                QStringLiteral(".");
    else
        text += utf8(" Brak punktów do narysowania.");
    QStringList roots;
    const ResultRow methods[3] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};
    for (int i = 0; i < 3; ++i) {
        // Only rows the last command wrote are named; a written row whose root text is empty is
        // read as "brak".
        if (!rows[i].written) continue;
        const std::string root = RootNumberText(rows[i]);
        roots << utf8(itertext::methodTitle(MethodOfRow(methods[i]))) + QStringLiteral(" ") +
                     (root.empty() ? QStringLiteral("brak") : QString::fromStdString(root));
    }
    if (!roots.isEmpty())
        text += QStringLiteral(" Miejsca zerowe: ") + roots.join(QStringLiteral("; ")) + QStringLiteral(".");
    return text;
}
