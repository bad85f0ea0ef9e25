#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// The values of the inputs under one widget at one moment, to tell later whether the user changed
// any of them: texts, ticks, choices, numbers and dates. Read-only inputs and filter fields (tag 77)
// do not count.
class InputSnapshot
{
public:
    // Records the inputs under the scope as they are now.
    void take(QWidget *scope);
    // Whether an input recorded by take() now holds another value.
    bool changed() const;

    // The value of one input as the snapshot compares it (invalid for what is no input).
    static QVariant valueOf(const QWidget *input);

private:
    struct Entry
    {
        QPointer<QWidget> input;
        QVariant value;
    };
    QList<Entry> m_entries;
};
