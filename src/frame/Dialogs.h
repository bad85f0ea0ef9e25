#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Message boxes and input boxes of the whole program go through one provider. The windows
// library installs the one that shows real boxes; tests install one that answers from a script;
// without either (the console installer) boxes are written to standard error.
namespace Dialogs {

enum Kind { Information = 1, Question = 2, Warning = 3, Error = 4 };
enum Result { Ok = 1, Yes = 6, No = 7, Cancel = 2, None = -1 };

class Provider
{
public:
    virtual ~Provider() = default;
    virtual int messageBox(const QString &caption, const QString &text, int kind) = 0;
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &initial, bool password) = 0;
    // A question with Yes, No and Cancel; returns Yes, No or Cancel.
    virtual int yesNoCancel(const QString &caption, const QString &text) = 0;
};

// Installs a provider (not owned); nullptr restores the console provider. Returns the previous one.
Provider *setProvider(Provider *provider);
Provider *provider();

// The caption of all message boxes: "Bilgi" until the main window exists, "Vin-Koral" after.
void setCaption(const QString &caption);
QString caption();

// Shows a box of the given kind with the process-wide caption. Kinds other than 1-4 show nothing
// and return -1. Returns Ok (1), Yes (6) or No (7).
int messageBox(const QString &text, int kind);
int messageBox(const QString &text, int kind, const QString &ownCaption);

inline void info(const QString &text) { messageBox(text, Information); }
inline void warning(const QString &text) { messageBox(text, Warning); }
inline void error(const QString &text) { messageBox(text, Error); }
inline bool ask(const QString &text) { return messageBox(text, Question) == Yes; }

std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                const QString &initial = QString(), bool password = false);

int yesNoCancel(const QString &caption, const QString &text);

// The standard question before a record of a list is deleted.
inline const QString DeleteQuestion = QStringLiteral("Aktif Kaydı silmek istediğinize emin misiniz?");

} // namespace Dialogs

// Thrown to abandon the current action silently, after the user was told why (the required-field
// helpers); the action wrapper catches it and shows nothing more.
struct AbortAction
{
};

// Thrown when a rule of the firm's data refuses the action (a code still in use, ...): the action
// wrapper shows the text as a warning; it is not an error of the program and is not logged.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};
