#pragma once
// Speaks a sentence through the desktop's screen reader. Qt 6.4 has no
// announcement event, but a screen reader speaks a notification as soon as
// it appears: the announcer is an empty, invisible widget in the window that
// screen readers see as a notification named by the sentence, hidden and
// shown again for every sentence.
#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    // Announces `text` once; an empty text announces nothing.
    void announce(const QString& text);
    // The last sentence announced.
    QString lastAnnouncement() const { return last_; }

private:
    QString last_;
};
