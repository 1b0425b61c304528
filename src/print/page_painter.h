// Draws the laid-out pages of the month calendar with QPainter: on a PDF file, a printer
// or an image. Text stays text, so a PDF of the calendar is searchable.
#pragma once

#include "print/page_layout.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace tavlenor::print
{

// Draws one page on a painter whose origin is the sheet's top left corner and whose unit
// is one millimetre divided by unitsPerMm; the painter's own direction is left alone.
void PaintPage(QPainter &painter, const PrintPage &page, double unitsPerMm);

// The title artwork and the closing picture, drawn in vector form to fill a frame.
void PaintTitleArtwork(QPainter &painter, const QRectF &frame);
void PaintClosingPicture(QPainter &painter, const QRectF &frame);

// Called after each page with the number of pages done; returning false stops the work.
using PageProgress = std::function<bool(int pagesDone)>;

// Paints the pages on a paged device (a QPdfWriter or QPrinter) that is set to A4
// portrait and whose painting starts at the sheet's corner (full page, no margins).
// False when the device could not be painted on or progress stopped the work; the pages
// painted so far stay on the device.
bool PaintPages(QPagedPaintDevice &device, const std::vector<PrintPage> &pages,
    const PageProgress &progress = {});

// Writes the pages to a PDF file; false when the file cannot be written or progress
// stopped the work. The file is written under another name beside it and takes its
// place only when whole, so a failure leaves the old file as it was.
bool WritePdf(const QString &path, const std::vector<PrintPage> &pages, const QString &title,
    const PageProgress &progress = {});

// The pages as the bytes of a PDF file; empty when they cannot be painted.
QByteArray PdfBytes(const std::vector<PrintPage> &pages, const QString &title);

// One page as a white image of dotsPerInch.
QImage RenderPageImage(const PrintPage &page, double dotsPerInch);

} // namespace tavlenor::print
