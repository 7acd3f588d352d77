/*
 * Writes a PDF through a chain of three: one painter draws on the writer, which writes into a
 * pending file. The first page starts the painter and later ones ask the writer for a new page. A
 * failure on the way is remembered, and from then on pages are skipped and finish() gives none.
 * finish() comes last and once, since it releases the painter and the writer.
 */
#include "export/PdfDocument.hpp"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "export/PendingDevice.hpp"

namespace tavrelo::Export {

struct PdfDocument::Parts {
    PendingDevice file; // first, so that it goes last: it removes what was not committed
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    bool failed = false;
};

PdfDocument::PdfDocument(const std::filesystem::path& path, PageSize page, const QString& title)
    : parts_(std::make_unique<Parts>()), path_(path), page_(page) {
    if (!parts_->file.open(path)) {
        parts_->failed = true;
        return;
    }
    parts_->writer = std::make_unique<QPdfWriter>(&parts_->file.device());
    parts_->writer->setResolution(72);
    parts_->writer->setCreator(QStringLiteral("Fidrel3D"));
    parts_->writer->setTitle(title);
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    // Portrait takes the size as given; landscape would swap 842 × 595 into 595 × 842.
    parts_->writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

PdfDocument::~PdfDocument() {
    if (parts_->painter) parts_->painter->end();
    // An unfinished document never replaces anything: the pending file goes with the parts.
}

// Turns false as well when a later page cannot be begun.
bool PdfDocument::isOpen() const { return !parts_->failed; }

QPaintDevice* PdfDocument::device() const { return parts_->writer.get(); }

void PdfDocument::drawPage(const std::function<void(QPainter&)>& draw) {
    if (parts_->failed) return;
    // Beginning the painter already gives the first page, so newPage() is asked only from the
    // second on.
    if (!parts_->painter) {
        parts_->painter = std::make_unique<QPainter>();
        if (!parts_->painter->begin(parts_->writer.get())) {
            parts_->failed = true;
            return;
        }
    } else if (!parts_->writer->newPage()) {
        parts_->failed = true;
        return;
    }
    QPainter& painter = *parts_->painter;
    // Saved and restored around the drawing, so that a pen or transform it leaves does not reach
    // the next page.
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.fillRect(QRectF(0, 0, page_.width, page_.height), Qt::white);
    draw(painter);
    painter.restore();
    ++pages_;
}

std::optional<std::filesystem::path> PdfDocument::finish() {
    if (parts_->failed || pages_ == 0) return std::nullopt;
    // Ending the painter completes the PDF, so it must come before the commit.
    if (!parts_->painter->end()) return std::nullopt;
    parts_->painter.reset();
    parts_->writer.reset();
    if (!parts_->file.commit()) return std::nullopt;
    return path_;
}

} // namespace tavrelo::Export
