#include "ui/iterations/install_iteration_window.h"

#include <QAction>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <memory>

#include "platform/event_boundary.h"
#include "ui/formularz.h"
#include "ui/iterations/iteration_window.h"
#include "ui/result_field_menus.h"

IterationWindowHook::IterationWindowHook(TFormularz& window) : QObject(&window), main_(window) {
    setObjectName(QStringLiteral("IterationWindowHook"));
    main_.setIterationRecord(&record_);

    openAction_ = new QAction(QStringLiteral("Przebieg iteracji..."), this);
    openAction_->setObjectName(QStringLiteral("OpenIterationWindow"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    openAction_->setShortcutContext(Qt::WindowShortcut);
    connect(openAction_, &QAction::triggered, this, [this] { events::HandleEvent([this] { open(); }); });
    main_.addAction(openAction_);  // Ctrl+I anywhere in the main window

    // The chart's menu is made of its actions, so that other items added to
    // it the same way stand beside this one.
    main_.Chart1->setContextMenuPolicy(Qt::ActionsContextMenu);
    main_.Chart1->addAction(openAction_);

    // The result fields' menus.
    addResultFieldMenuAction(main_, openAction_);

    connect(&main_, &TFormularz::solveCommandEnded, this,
            [this] { events::HandleEvent([this] { commandEnded(); }); });
}

// The window reads the record: it goes before the record does.
IterationWindowHook::~IterationWindowHook() { delete window_.data(); }

void IterationWindowHook::open() {
    if (!window_) {
        window_ = new IterationWindow(record_, main_.decimalSeparator(), &main_);
        // The report shows the results and the plot as the main window does.
        window_->reportContent = [this] {
            ReportContent content;
            QLineEdit* const fields[3][3] = {{main_.ME1, main_.ME2, main_.ME3},
                                             {main_.Edit1, main_.Edit2, main_.Edit3},
                                             {main_.Edit4, main_.Edit5, main_.Edit6}};
            for (std::size_t i = 0; i < 3; ++i)
                content.results.rows[i] = {fields[i][0]->text(), fields[i][1]->text(), fields[i][2]->text()};
            content.samples = main_.Series1->points();
            return content;
        };
    }
    window_->open();
}

// A closed window is brought up to date when it opens again.
void IterationWindowHook::commandEnded() {
    if (window_ && window_->isVisible()) window_->refresh();
}

IterationWindowHook* installIterationWindow(TFormularz& window) { return new IterationWindowHook(window); }
