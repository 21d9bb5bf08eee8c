#include "ui/compare/install_comparison_window.h"

#include <QAction>
#include <QChartView>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "core/expr/built_in_forms.h"
#include "platform/event_boundary.h"
#include "platform/spin_edit.h"
#include "ui/formularz.h"

ComparisonWindowHook::ComparisonWindowHook(TFormularz& window) : QObject(&window), main_(window) {
    setObjectName(QStringLiteral("ComparisonWindowHook"));
    openAction_ = new QAction(QString::fromUtf8("Porównanie metod..."), this);
    openAction_->setObjectName(QStringLiteral("OpenComparisonWindow"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    openAction_->setShortcutContext(Qt::WindowShortcut);
    connect(openAction_, &QAction::triggered, this, [this] { events::HandleEvent([this] { open(); }); });
    main_.addAction(openAction_);  // Ctrl+M anywhere in the main window

    // The chart's menu is made of its actions; the item stands beside the others.
    main_.Chart1->setContextMenuPolicy(Qt::ActionsContextMenu);
    main_.Chart1->addAction(openAction_);

    // The result fields show their own menu; this item is added to it when it opens.
    for (QLineEdit* field : {main_.ME1, main_.ME2, main_.ME3, main_.Edit1, main_.Edit2, main_.Edit3,
                             main_.Edit4, main_.Edit5, main_.Edit6}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this, field](const QPoint& at) { events::HandleEvent([&] { showFieldMenu(field, at); }); });
    }
}

ComparisonWindowHook::~ComparisonWindowHook() { delete window_.data(); }

void ComparisonWindowHook::open() {
    if (!window_) window_ = new ComparisonWindow(main_.decimalSeparator(), &main_);
    const auto forms = expr::builtInForms();
    const int index = std::clamp(main_.RadioGroup1ItemIndex(), 0, static_cast<int>(forms.size()) - 1);
    window_->setProblem(QString::fromLatin1(forms[static_cast<std::size_t>(index)]), main_.CSpinEdit1->Text(),
                        main_.LE1->text(), main_.LE2->text(), main_.LE3->text());
    window_->open();
}

void ComparisonWindowHook::showFieldMenu(QLineEdit* field, const QPoint& at) {
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    menu->addSeparator();
    // the items other hooks put on the chart's menu, this one among them
    for (QAction* action : main_.Chart1->actions()) menu->addAction(action);
    menu->exec(field->mapToGlobal(at));
}

ComparisonWindowHook* InstallComparisonWindow(TFormularz& window) { return new ComparisonWindowHook(window); }
