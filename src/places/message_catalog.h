// A gettext message catalogue (.mo file) read as a table from message to translation.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tavlenor::places
{

// The translations of a compiled gettext catalogue, keyed by their untranslated message;
// empty when the file is missing or not a catalogue. A damaged entry (an offset past the
// end of the file) ends the reading with what was read before it.
QHash<QByteArray, QString> ReadMessageCatalog(const QString &moFile);

} // namespace tavlenor::places
