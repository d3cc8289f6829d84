/*
 * Defers focus-dependent actions until queued focus events have been delivered, using a zero-delay
 * timer tied to a context object.
 */
#include "common/screens/focussettle.h"

#include "common/screens/screenkit.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace bahi {

void whenFocusSettles(QObject* context, std::function<void()> action) {
    // Queued behind the focus events the change has still to deliver.
    QTimer::singleShot(0, context, std::move(action));
}

void onFocusSettledElsewhere(QWidget* field, std::function<void()> action) {
    onFocusLeft(field, [field, action = std::move(action)](Qt::FocusReason reason) {
        if (!movesWithinScreen(reason)) return;
        whenFocusSettles(field, [field, action] {
            const QWidget* now = QApplication::focusWidget();
            // The action runs only if another widget in the field's own window holds the focus by
            // then; if the focus came back to the field, or went elsewhere, nothing runs.
            if (now && now != field && now->window() == field->window()) action();
        });
    });
}

}  // namespace bahi
