#pragma once

#include "platform/MailComposer.h"

#include <QList>
#include <QUrl>

// The mail program, pretended: keeps the links it is given and opens nothing.
class FakeComposer final : public MailComposer
{
public:
    bool canSend = true;
    bool opens = true;
    int queries = 0;
    QList<QUrl> opened;

    void canSendMail(QObject *, std::function<void(bool)> answer) override
    {
        ++queries;
        answer(canSend);
    }

protected:
    void handOver(const MailMessage &, const QUrl &link, std::function<void(bool)> handedOver) override
    {
        opened.append(link);
        handedOver(opens);
    }
};
