#pragma once

#include <QString>

class QWidget;
class QLineEdit;
class QComboBox;
class QDoubleSpinBox;
class QDateEdit;
class QPlainTextEdit;
class QTextEdit;

// Required-field checks: when the field is empty they show a warning with the given message,
// put the focus on the field (bringing its tab or page into view) and abandon the current action
// (AbortAction).
namespace Require {

void text(QWidget *window, QLineEdit *edit, const QString &message);
void choice(QWidget *window, QComboBox *combo, const QString &message);
// 0 is empty; a non-zero value with an empty text too.
void amount(QWidget *window, QDoubleSpinBox *edit, const QString &message);
// An empty text or "no date" (the edit's minimum date shown as its special value).
void date(QWidget *window, QDateEdit *edit, const QString &message);
void memo(QWidget *window, QPlainTextEdit *memo, const QString &message);
void memo(QWidget *window, QTextEdit *memo, const QString &message);

} // namespace Require
