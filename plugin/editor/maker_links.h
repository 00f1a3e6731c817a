// The maker's outside addresses, which the logo and the support button open,
// and the texts that name them: kept in this one place.
#pragma once

inline constexpr char kMakerWebUrl[] = "https://veldranix.com/";
inline constexpr char kSupportAddress[] = "support@veldranix.com";
inline constexpr char kSupportMailto[] = "mailto:support@veldranix.com";

inline constexpr char kMakerHelpText[] =
    "VELDRANIX makes independent audio tools; visit veldranix.com for plug-ins, downloads and support.";
inline constexpr char kSupportHelpText[] =
    "Write to support@veldranix.com with your Windows version, DAW version and a clear description of the issue.";
