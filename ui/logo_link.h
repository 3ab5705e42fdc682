#pragma once
// The maker's web page, opened by a click on the logo.

#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace korvane {

// The address of the maker's web page.
inline constexpr std::string_view LogoLinkAddress = "https://www.korvane.example/";

// Asks the desktop to open `address` with its default handler (normally the
// web browser), on behalf of the window `parent`. The result is ignored: when
// nothing can open it, nothing is shown.
void OpenWebAddress(QWidget* parent, std::string_view address);

// Where OpenWebAddress hands the address. Tests record it instead of starting
// a browser; an empty opener restores the desktop's.
using WebAddressOpener = std::function<void(QWidget* parent, const QString& address)>;
void SetWebAddressOpener(WebAddressOpener opener);

}  // namespace korvane
