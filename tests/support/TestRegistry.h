#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Collects the test classes of one executable; main() runs them all (or those named on the
// command line) and returns the number of failed classes.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

struct Entry
{
    const char *name;
    Factory factory;
};

std::vector<Entry> &entries();
bool add(const char *name, Factory f);

} // namespace TestRegistry

#define VK_TEST(Class)                                                                              \
    static const bool vk_registered_##Class =                                                       \
        TestRegistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
