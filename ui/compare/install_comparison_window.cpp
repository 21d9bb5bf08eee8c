/*
 * Adds one action, on Ctrl+M in the main window and in the chart's and result fields' menus, that
 * opens the comparison window. The first trigger creates the window as a child of the main window.
 * Every trigger copies the main window's current problem into it and runs it. The hook itself is
 * parented to the main window.
 */
#include "ui/compare/install_comparison_window.h"

#include <QAction>
#include <QChartView>
#include <QLineEdit>
#include <memory>

#include "core/expr/built_in_forms.h"
#include "platform/event_boundary.h"
#include "platform/spin_edit.h"
#include "ui/formularz.h"
#include "ui/result_field_menus.h"

ComparisonWindowHook::ComparisonWindowHook(TFormularz& window) : QObject(&window), main_(window) {
    setObjectName(QStringLiteral("ComparisonWindowHook"));
    openAction_ = new QAction(QString::fromUtf8("Porównanie metod..."), this);
    openAction_->setObjectName(QStringLiteral("OpenComparisonWindow"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    openAction_->setShortcutContext(Qt::WindowShortcut);
    // Goes through events::HandleEvent, as the main window's own handlers do, so a fault in open
    // ends at the same boundary.
    connect(openAction_, &QAction::triggered, this, [this] { events::HandleEvent([this] { open(); }); });
    main_.addAction(openAction_);  // Ctrl+M anywhere in the main window

    // The chart's menu is made of its actions; the item stands beside the others.
    main_.Chart1->setContextMenuPolicy(Qt::ActionsContextMenu);
    main_.Chart1->addAction(openAction_);

    // The result fields' menus.
    addResultFieldMenuAction(main_, openAction_);
}

// window_ is a QPointer: once the window is deleted it reads null and this delete does nothing.
ComparisonWindowHook::~ComparisonWindowHook() { delete window_.data(); }

void ComparisonWindowHook::open() {
    // The window keeps the decimal separator it was created with.
    if (!window_) window_ = new ComparisonWindow(main_.decimalSeparator(), &main_);
    const auto forms = expr::builtInForms();
    // Clamped to the list of built-in forms; an index of -1, as checkedId gives with no item
    // checked, picks the first form.
    const int index = std::clamp(main_.RadioGroup1ItemIndex(), 0, static_cast<int>(forms.size()) - 1);
    window_->setProblem(QString::fromLatin1(forms[static_cast<std::size_t>(index)]), main_.CSpinEdit1->Text(),
                        main_.LE1->text(), main_.LE2->text(), main_.LE3->text());
    window_->open();
}

ComparisonWindowHook* installComparisonWindow(TFormularz& window) { return new ComparisonWindowHook(window); }
