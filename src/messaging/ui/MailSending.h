#pragma once

#include "messaging/SmtpClient.h"

class QWidget;

// Sending from a window: the transfer runs on a thread of its own while a progress box shows how
// far it got and offers "Vazgeç"; the window waits for the result without freezing.
namespace MailSending {

Mail::SendResult sendWithProgress(QWidget *parent, const Mail::Server &server, const Mail::Message &message);

} // namespace MailSending
