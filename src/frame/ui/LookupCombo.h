#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>

#include <functional>

// The drop-down of every list of (text, id) items in the program: the first item is always the
// empty one with id 0; the selected id is 0 when nothing or the empty item is chosen. An editable
// drop-down can be told what to do with a typed text that is not an item (add a missing code).
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    using Items = QList<QPair<QString, int>>;

    explicit LookupCombo(QWidget *parent = nullptr);

    // Replaces the items (an empty first item is added when the list has none) and selects the
    // empty item.
    void setItems(const Items &items);
    int selectedId() const;
    // Selects the item carrying the id (the empty item for 0 or an unknown id).
    void selectId(int id);
    // Selects the item with the text (case as the server compares: Turkish, case-insensitive).
    bool selectText(const QString &text);

    // Called with the trimmed text when the user typed a text that is not an item and left it.
    void setMissingTextHandler(std::function<void(const QString &)> handler);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textConfirmed();

    std::function<void(const QString &)> m_missing;
    bool m_handling = false;
};
