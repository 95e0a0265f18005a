#include "app/about.h"

#include "app/build_text.h"
#include "app/pictures.h"
#include "app/splash.h"
#include "app/wysiwyg.h"
#include "platform/forms/frames.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

frmabout::frmabout(Program &program) : QDialog(program.main, Qt::Dialog | Qt::FramelessWindowHint), prog_(program) {
  setObjectName(QStringLiteral("frmabout"));
  resize(twipsX(prog_, 6675), twipsY(prog_, 4965));
  const auto tx = [this](double t) { return twipsX(prog_, t); };
  const auto ty = [this](double t) { return twipsY(prog_, t); };

  VSElastic1 = new platform::ElasticFrame(QStringLiteral("VSElastic1"), this);
  VSElastic1->setGeometry(rect());
  VSElastic1->setAutoFillBackground(true);
  QPalette grey = VSElastic1->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  VSElastic1->setPalette(grey);

  Image1 = new QLabel(VSElastic1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(tx(90), ty(90), tx(6465), ty(4335));
  Image1->setScaledContents(true);
  // The product picture in a band of its own, between the build text and the version, on a
  // light ground that keeps the dark-red texts readable.
  QPixmap picture(Image1->size());
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    const QRect band(0, ty(360), Image1->width(), ty(2500));
    p.drawPixmap(band.topLeft(), productPicture(band.size()));
  }
  Image1->setPixmap(picture);

  const auto label = [&](const char *name, const QString &text, const QRect &geometry) {
    auto *l = new QLabel(text, VSElastic1);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QPalette red = l->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    l->setPalette(red);
    return l;
  };
  Label1 = label("Label1", QStringLiteral("Version 5.0"), QRect(tx(90), ty(3000), tx(6465), ty(300)));
  QFont f = Label1->font();
  f.setBold(true);
  f.setItalic(true);
  Label1->setFont(f);
  Label1->setAlignment(Qt::AlignCenter);
  Label5 = label("Label5", QString(), QRect(tx(4800), ty(120), tx(1700), ty(300)));
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2 = label("Label2", QStringLiteral("Zorbel label designer."), QRect(tx(90), ty(3350), tx(6465), ty(240)));
  Label3 = label("Label3", QStringLiteral("All rights reserved."), QRect(tx(90), ty(3590), tx(6465), ty(240)));
  Label4 = label("Label4", QStringLiteral("Unauthorised copying of this program is prohibited."),
                 QRect(tx(90), ty(3830), tx(6465), ty(240)));

  Command1 = new QPushButton(QStringLiteral("&Support Info"), VSElastic1);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(tx(1200), ty(4440), tx(1800), ty(400));
  Command2 = new QPushButton(QStringLiteral("&Exit"), VSElastic1);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(tx(3700), ty(4440), tx(1800), ty(400));
  connect(Command1, &QPushButton::clicked, this, &frmabout::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmabout::Command2_Click);
}

void frmabout::load() {
  move(centred_on_screen(size()));
  Label5->setText(program_build_text());
}

void frmabout::Command1_Click() {
  prog_.ui.msgBox(QStringLiteral("For support, contact the Zorbel support desk:\r\n"
                                 "Use Help > About to quote your build number\r\n"
                                 "Describe the steps that led to the problem\r\n"),
                  platform::mb::OKOnly);
}

void frmabout::Command2_Click() { accept(); }
