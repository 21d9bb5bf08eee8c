/*
 * Adds shared actions to the standard context menus of nine line edits of the window. The first
 * call to addResultFieldMenuAction creates one ResultFieldMenus child of the window; later calls
 * find it by name. Each right click builds a fresh standard menu, then appends a separator and
 * every action still alive.
 */
#include "ui/result_field_menus.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/event_boundary.h"
#include "ui/formularz.h"

namespace {

class ResultFieldMenus : public QObject {
public:
    explicit ResultFieldMenus(TFormularz& window) : QObject(&window) {
        setObjectName(QStringLiteral("ResultFieldMenus"));
        for (QLineEdit* field : {window.ME1, window.ME2, window.ME3, window.Edit1, window.Edit2, window.Edit3,
                                 window.Edit4, window.Edit5, window.Edit6}) {
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(field, &QWidget::customContextMenuRequested, this,
                    [this, field](const QPoint& at) { events::HandleEvent([&] { show(field, at); }); });
        }
    }
    void add(QAction* action) { actions_.emplace_back(action); }

private:
    void show(QLineEdit* field, const QPoint& at) {
        // The menu is deleted on return, but its added actions are not, since a menu does not own
        // them.
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        menu->addSeparator();
        // QPointer skips actions deleted since they were added.
        for (const QPointer<QAction>& action : actions_)
            if (action) menu->addAction(action);
        menu->exec(field->mapToGlobal(at));
    }

    std::vector<QPointer<QAction>> actions_;
};

}  // namespace

void addResultFieldMenuAction(TFormularz& window, QAction* action) {
    // Finds an existing instance among the window's direct children, so later calls reuse it
    // instead of connecting the fields a second time.
    auto* menus =
        window.findChild<ResultFieldMenus*>(QStringLiteral("ResultFieldMenus"), Qt::FindDirectChildrenOnly);
    if (!menus) menus = new ResultFieldMenus(window);
    menus->add(action);
}
