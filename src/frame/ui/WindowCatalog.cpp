/*
 * Keeps a process-wide table of window factories by class name, from which exec() builds a window
 * and runs it modally.
 */
#include "frame/ui/WindowCatalog.h"

#include <QDialog>
#include <QHash>

#include <memory>

namespace WindowCatalog {

namespace {
QHash<QString, Factory> &catalog()
{
    static QHash<QString, Factory> c;
    return c;
}
} // namespace

void add(const QString &className, Factory factory)
{
    catalog().insert(className, std::move(factory));
}

void remove(const QString &className)
{
    catalog().remove(className);
}

// The pointer leads into the table itself, so use it before the next add() or remove().
const Factory *find(const QString &className)
{
    auto it = catalog().constFind(className);
    return it == catalog().constEnd() ? nullptr : &it.value();
}

std::optional<int> exec(QWidget *parent, const QString &className, const QVariant &argument, const char *property,
                        QVariant *handedBack)
{
    const Factory *factory = find(className);
    // An empty result differs from 0, which is QDialog::Rejected.
    if (!factory)
        return std::nullopt;
    std::unique_ptr<QDialog> window((*factory)(parent, argument));
    // The window must outlive its closing, as its property is read afterwards.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const int result = window->exec();
    if (property && handedBack)
        *handedBack = window->property(property);
    return result;
}

} // namespace WindowCatalog
