// The files the tool's commands write: never the database they read, written in place
// when they are a device, a pipe or standard output, and otherwise built beside the
// target and renamed over it, so that a failed write leaves the old file as it was and no
// part of the new one.
#pragma once

#include "cli/command_line.h"

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>

namespace tavlenor::cli
{

// Ends the command with status 1 when output names the file at databasePath (the same
// device and file number: through a symbolic link, a hard link or another spelling of the
// path). "-" and a missing output are never the database.
void RefuseDatabaseOutput(
    const CommandLine &c, const std::string &output, const std::string &databasePath);

// What the bytes are, for "-": a text may go to a terminal, a binary file (a PDF) may not.
enum class OutputKind { Text, Binary };

// Writes bytes to output: "-" is standard output; an existing file that is not a regular
// file (a device, a FIFO, the file of standard output) is written in place; any other path
// is written to a temporary file beside it, which then replaces it. Ends the command with
// status 1 and one message naming the cause ("no space left on the device") when the
// write fails; the temporary file is removed then.
void WriteOutputFile(
    const CommandLine &c, const std::string &output, std::string_view bytes, OutputKind kind);

// Writes a finished PDF to output as WriteOutputFile does, refusing once more the database
// (a missing one may have been created since the first check); ends the command with
// status 1 when there is no PDF ("cannot make the PDF": its pages could not be painted).
void WritePdfOutput(const CommandLine &c, const std::string &output, const QByteArray &pdf);

// Takes the output's bytes piece by piece, in order.
using OutputWriter = std::function<void(std::string_view)>;

// Writes to output, as WriteOutputFile does, the bytes that produce hands its writer piece
// by piece, so that a large file is never whole in memory. A failed write stops produce
// (by an exception through it) and ends the command with one message; a replaced file is
// then left as it was, with no part of the new one beside it.
void WriteOutputStream(const CommandLine &c, const std::string &output, OutputKind kind,
    const std::function<void(const OutputWriter &)> &produce);

// The cause of a failed file operation in the tool's words, from errno:
// ErrnoText(ENOSPC) == "no space left on the device".
std::string ErrnoText(int error);

} // namespace tavlenor::cli
