#include "platform/printer/image_printer.h"

#include <cmath>

namespace platform {

ImagePrinter::ImagePrinter(int dpi) : dpi_(dpi) {}

bool ImagePrinter::startRun() {
  ++runs;
  return true;
}

QImage ImagePrinter::blankPage() const {
  QImage page(int(std::lround(paper_.width() * dpi_)), int(std::lround(paper_.height() * dpi_)), QImage::Format_RGB32);
  const int dpm = int(std::lround(dpi_ / 0.0254));
  page.setDotsPerMeterX(dpm);
  page.setDotsPerMeterY(dpm);
  page.fill(Qt::white);
  return page;
}

QPaintDevice *ImagePrinter::beginDocument() {
  Document d;
  d.copies = Copies;
  d.pages.append(blankPage());
  documents.append(d);
  return &documents.last().pages.last();
}

void ImagePrinter::nextPage(QPainter &painter) {
  painter.end();
  documents.last().pages.append(blankPage());
  painter.begin(&documents.last().pages.last());
}

void ImagePrinter::endDocument() { documents.last().state = Document::Ended; }

void ImagePrinter::killDocument() {
  documents.last().state = Document::Killed;
  documents.last().pages.clear();
}

}  // namespace platform
