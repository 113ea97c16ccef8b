# Puts the display face in the resource folder: LXGW WenKai Regular, copied unmodified under
# the file name the game opens, with its licence beside it. The licence is the OFL text of the
# Debian package's copyright file, with the copyright line and reserved names that head it.
# Run as: cmake -DFONT=<ttf> -DCOPYRIGHT=<copyright file> -DOUT_DIR=<assets/fonts> -P <this file>
file(MAKE_DIRECTORY ${OUT_DIR})
file(COPY_FILE ${FONT} ${OUT_DIR}/TinglanBrush-Regular.ttf ONLY_IF_DIFFERENT)

file(STRINGS ${COPYRIGHT} lines)
set(licence "LXGW WenKai (霞鹜文楷), Regular\nCopyright 2021-2022 lxgw <calxgw2018@gmail.com>\n")
string(APPEND licence "With Reserved Font Names \"霞鹜\" and \"LXGW\".\n")
string(APPEND licence "Shipped unmodified as TinglanBrush-Regular.ttf.\n\n")
# The licence text is the stand-alone paragraph "License: OFL-1.1" of the copyright file (the
# one with a body), every line indented by one space and blank lines written as " .".
set(body "")
set(in_licence FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^License: OFL-1.1$")
    set(in_licence TRUE)
  elseif(in_licence AND line MATCHES "^ ")
    if(line STREQUAL " .")
      string(APPEND body "\n")
    else()
      string(SUBSTRING "${line}" 1 -1 text)
      string(APPEND body "${text}\n")
    endif()
  else()
    set(in_licence FALSE)
  endif()
endforeach()
if(NOT body MATCHES "SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "no OFL-1.1 licence text in ${COPYRIGHT}")
endif()
string(APPEND licence "${body}")
file(WRITE ${OUT_DIR}/OFL.txt "${licence}")
