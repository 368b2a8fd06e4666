// The fontconfig rules the text engine loads on top of the system configuration: where the
// substitutes for the platform's UI fonts live, which family stands in for each, and fixed
// rendering options so that text looks the same on every machine and every run.
#pragma once

#include <string_view>

namespace host {

inline constexpr std::string_view FontsConf = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <!-- This directory is not in fontconfig's search path; of its fonts only Tahoma is
       wanted, its bitmap fonts would shadow common family names. -->
  <dir>/usr/share/wine/fonts</dir>
  <selectfont>
    <acceptfont><glob>/usr/share/wine/fonts/tahoma*.ttf</glob></acceptfont>
    <rejectfont><glob>/usr/share/wine/fonts/*</glob></rejectfont>
  </selectfont>

  <alias binding="same">
    <family>Tahoma</family>
    <prefer><family>Tahoma</family></prefer>
    <accept><family>DejaVu Sans</family></accept>
  </alias>
  <alias binding="same">
    <family>Segoe UI</family>
    <prefer><family>Noto Sans</family></prefer>
    <accept><family>DejaVu Sans</family></accept>
  </alias>

  <!-- Grey-scale anti-aliasing with slight hinting, whatever the user's settings. -->
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

}  // namespace host
