#pragma once
// Tells the screens that show dictionary texts that the dictionaries changed (a sync was applied),
// so that what they drew before it, pay without its unit, job types without names or pictures,
// is drawn again. Main thread.
#include <QObject>

class LocalDicChanges : public QObject {
    Q_OBJECT
public:
    static LocalDicChanges *instance();
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    LocalDicChanges() = default;
};
