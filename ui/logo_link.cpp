#include "ui/logo_link.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvane {
namespace {

WebAddressOpener& Opener() {
  static WebAddressOpener opener;
  return opener;
}

}  // namespace

void OpenWebAddress(QWidget* parent, std::string_view address) {
  const QString text =
      QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
  if (Opener()) {
    Opener()(parent, text);
    return;
  }
  // The desktop's handler (xdg-open or the portal) takes no parent window on
  // Linux; it opens the page in the default browser, and its answer is not
  // looked at.
  (void)QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
}

void SetWebAddressOpener(WebAddressOpener opener) { Opener() = std::move(opener); }

}  // namespace korvane
