#include "frame/ui/InputLimits.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

#include "frame/ColumnSizes.h"
#include "frame/DataModule.h"

namespace {

int lineLimit(const ColumnSize &size)
{
    // A line edit counts characters; a column counted in bytes takes at least a quarter as many
    // characters (four bytes at most per character in UTF-8).
    qint64 limit = size.characters > 0 ? size.characters : std::numeric_limits<int>::max();
    if (size.bytes > 0 && size.bytes < limit * 4)
        limit = std::min(limit, size.bytes / 4);
    return int(std::min<qint64>(limit, 32767)); // QLineEdit's own upper bound
}

// Keeps a memo's text within its column: a change that would make it too long is taken back.
class MemoGuard : public QObject
{
public:
    MemoGuard(QPlainTextEdit *memo, const ColumnSize &size)
        : QObject(memo)
        , m_memo(memo)
        , m_size(size)
        , m_accepted(memo->toPlainText())
    {
        setObjectName(QStringLiteral("memoLimit"));
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { check(); });
    }

private:
    void check()
    {
        const QString text = m_memo->toPlainText();
        if (m_size.fits(text)) {
            m_accepted = text;
            return;
        }
        int position = m_memo->textCursor().position();
        // The cursor stays where the refused text began.
        position = std::min<int>(position - int(text.size() - m_accepted.size()), int(m_accepted.size()));
        m_memo->setPlainText(m_accepted);
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(std::max(0, position));
        m_memo->setTextCursor(cursor);
        QApplication::beep();
    }

    QPlainTextEdit *m_memo;
    ColumnSize m_size;
    QString m_accepted;
};

} // namespace

namespace InputLimits {

void apply(TDataModul &dm, const QString &database, const QString &table, const QList<Field> &fields)
{
    const QHash<QString, ColumnSize> sizes = ColumnSizes::of(dm, database, table);
    for (const Field &f : fields) {
        const ColumnSize size = sizes.value(f.column.toLower());
        if (!f.input || !size.isKnown())
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(f.input)) {
            edit->setMaxLength(lineLimit(size));
        } else if (auto *combo = qobject_cast<QComboBox *>(f.input)) {
            if (combo->lineEdit())
                combo->lineEdit()->setMaxLength(lineLimit(size));
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(f.input)) {
            delete memo->findChild<QObject *>(QStringLiteral("memoLimit"), Qt::FindDirectChildrenOnly);
            new MemoGuard(memo, size);
        }
    }
}

void company(TDataModul &dm, const QString &table, const QList<Field> &fields)
{
    apply(dm, dm.connAsansor().databaseName(), table, fields);
}

void central(TDataModul &dm, const QString &table, const QList<Field> &fields)
{
    apply(dm, dm.centralName(), table, fields);
}

} // namespace InputLimits
