#include "places/message_catalog.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

namespace tavlenor::places
{
namespace
{

// A .mo file starts with a magic number in the byte order of the machine that wrote it,
// then its revision, the number of messages, and the offsets of two tables of (length,
// offset) pairs: the original messages and their translations, in the same order.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : bytes_(bytes)
    {
    }

    bool Word(qsizetype offset, std::uint32_t &value) const
    {
        if (offset < 0 || offset > bytes_.size() - 4)
            return false;
        const auto *p = reinterpret_cast<const unsigned char *>(bytes_.constData() + offset);
        value = swapped_ ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16
                    | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]})
                         : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16
                             | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]});
        return true;
    }

    // The string of entry i of the table at tableOffset.
    bool Entry(std::uint32_t tableOffset, std::uint32_t i, QByteArray &text) const
    {
        std::uint32_t length = 0, offset = 0;
        const qsizetype at = static_cast<qsizetype>(tableOffset) + 8 * static_cast<qsizetype>(i);
        if (!Word(at, length) || !Word(at + 4, offset))
            return false;
        if (static_cast<qsizetype>(offset) + static_cast<qsizetype>(length) > bytes_.size())
            return false;
        text = bytes_.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
        return true;
    }

    void SetSwapped(bool swapped) { swapped_ = swapped; }

private:
    const QByteArray &bytes_;
    bool swapped_ = false;
};

} // namespace

QHash<QByteArray, QString> ReadMessageCatalog(const QString &moFile)
{
    QHash<QByteArray, QString> translations;
    QFile file(moFile);
    if (!file.open(QIODevice::ReadOnly))
        return translations;
    const QByteArray bytes = file.readAll();
    Reader reader(bytes);
    std::uint32_t magic = 0;
    if (!reader.Word(0, magic) || (magic != kMagic && magic != kMagicSwapped))
        return translations;
    reader.SetSwapped(magic == kMagicSwapped);
    std::uint32_t count = 0, originals = 0, translated = 0;
    if (!reader.Word(8, count) || !reader.Word(12, originals) || !reader.Word(16, translated))
        return translations;
    translations.reserve(static_cast<qsizetype>(std::min<std::uint32_t>(count, 1u << 20)));
    for (std::uint32_t i = 0; i < count; ++i) {
        QByteArray message, translation;
        if (!reader.Entry(originals, i, message) || !reader.Entry(translated, i, translation))
            break;
        if (!message.isEmpty()) // the empty message is the catalogue's own header
            translations.insert(message, QString::fromUtf8(translation));
    }
    return translations;
}

} // namespace tavlenor::places
