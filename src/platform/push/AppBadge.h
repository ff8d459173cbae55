#pragma once
// The number on the app's icon. The desktop has no icon badge, so this only keeps the number
// (and every value it was given, for tests).
#include <QList>
#include <QObject>

namespace kelo {

class AppBadge : public QObject {
    Q_OBJECT
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
public:
    using QObject::QObject;

    int number() const { return m_number; }
    void setNumber(int number);
    QList<int> history() const { return m_history; }

signals:
    void numberChanged(int number);

private:
    int m_number = 0;
    QList<int> m_history;
};

} // namespace kelo
