#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// A record's text, only ever read once it is made: its UTF-8 in one heap block, led by its byte
// count, behind a single pointer. A QString of the same text is a 24-byte handle and a block of
// UTF-16 with its own header, about twice the bytes for the mostly Latin texts of the service;
// a list of 100,000 news holds seven texts an item, so their size is the list's. Any QString goes
// in and comes back the same, a leading U+FEFF and unpaired surrogates included.
class Text
{
public:
    Text() = default;
    Text(const QString &text) : Text(QStringView(text)) {}
    Text(QStringView text);
    // `utf8` as utf8() gives it: UTF-8, an unpaired surrogate written as any other unit of its
    // range. Other bytes give some text, never a read past them.
    static Text fromUtf8(QByteArrayView utf8);

    // A copy has bytes of its own: no count of sharers to keep in every block. A move takes the
    // block and leaves the source empty.
    Text(const Text &other);
    Text(Text &&other) noexcept = default;
    Text &operator=(const Text &other) { return *this = Text(other); }
    Text &operator=(Text &&other) noexcept = default;
    ~Text() = default;

    // The text of a field that may be absent, an absent one reading as empty.
    static QString orEmpty(const std::optional<Text> &text) { return text ? text->toString() : QString(); }

    bool isEmpty() const { return !m_block; }
    qsizetype utf8Size() const;
    QByteArrayView utf8() const;
    QString toString() const;
    operator QString() const { return toString(); }

    friend bool operator==(const Text &a, const Text &b) { return a.utf8() == b.utf8(); }
    friend bool operator==(const Text &a, QStringView b);
    // Without it a QString would be as near to a Text as to a QStringView.
    friend bool operator==(const Text &a, const QString &b) { return a == QStringView(b); }

private:
    // Room for `size` bytes after the count, which it writes; none for an empty text.
    char *allocate(qsizetype size);

    std::unique_ptr<char[]> m_block;
};

static_assert(sizeof(Text) == sizeof(void *));
static_assert(sizeof(std::optional<Text>) == 2 * sizeof(void *));
