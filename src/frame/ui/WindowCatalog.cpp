#include "frame/ui/WindowCatalog.h"

#include <QHash>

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

const Factory *find(const QString &className)
{
    auto it = catalog().constFind(className);
    return it == catalog().constEnd() ? nullptr : &it.value();
}

} // namespace WindowCatalog
