/*
 * Picks the address of the privacy policy for a platform and hands it to the device to open. Open
 * asks Location, which on the desktop may fall back to ShippedPage; an empty string passed up this
 * chain means there is nothing to open.
 */
#include "ui/PrivacyPolicy.h"

#include <filesystem>
#include <system_error>

#include "content/AssetFolders.h"
#include "core/App.h"
#include "engine/log/Log.h"
#include "platform/Localization.h"

namespace gillwick {
namespace {

constexpr std::string_view PAGE_LANGUAGE_FALLBACK = "en";

}  // namespace

std::string PrivacyPolicy::Location(platform::Device::Platform platform) {
    switch (platform) {
        case platform::Device::Platform::IPhone:
            return App::iosPolicy;
        case platform::Device::Platform::Android:
            return App::androidPolicy;
        case platform::Device::Platform::Desktop:
            break;
    }
    if (!App::desktopPolicy.empty()) {
        return App::desktopPolicy;
    }
    return ShippedPage(platform::Localization::Current().currentLanguage());
}

std::string PrivacyPolicy::ShippedPage(std::string_view language) {
    const std::filesystem::path folder = content::AssetFolders::Current().Privacy();
    std::filesystem::path page = folder / (std::string(language) + ".html");
    // The error_code overload reports trouble without throwing, so a page that cannot be checked
    // counts as missing and the next choice is tried.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(page, ignored)) {
        page = folder / (std::string(PAGE_LANGUAGE_FALLBACK) + ".html");
    }
    if (!std::filesystem::is_regular_file(page, ignored)) {
        engine::Log::WarningOnce("the privacy policy page " + page.string() +
                                 " is missing: the game's assets are incomplete");
        // The empty address makes Open return false before the device is asked.
        return {};
    }
    // The path is made absolute first because a file address cannot depend on the working
    // directory.
    return platform::Device::FileUrl(std::filesystem::absolute(page, ignored));
}

bool PrivacyPolicy::Open() {
    platform::Device& device = platform::Device::Current();
    const std::string location = Location(device.platform());
    return !location.empty() && device.OpenUrl(location);
}

}  // namespace gillwick
