# Writes OUTPUT, a header naming the visitors that the headers of the scheme folder FOLDER
# declare: each class that derives straight from the scheme's visitor base. The trace reads
# their fields by their class (trace/uProgramVisitors.h); a scheme whose visitors derive from
# nothing (Gableton3) needs none. Run by the build: cmake -DFOLDER=... -DOUTPUT=... -P this.

cmake_minimum_required(VERSION 3.25) # the policies of the build that runs this

file(GLOB headers ${FOLDER}/*.h)
list(SORT headers)
set(includes "")
set(visitors "")
set(base void)
foreach(header IN LISTS headers)
    file(STRINGS ${header} declarations
         REGEX "^class T[A-Za-z0-9_]+( final)? : public (THouseVisitor|TVisitor)$")
    if(declarations)
        get_filename_component(name ${header} NAME)
        string(APPEND includes "#include \"${name}\"\n")
    endif()
    foreach(declaration IN LISTS declarations)
        string(REGEX REPLACE "^class (T[A-Za-z0-9_]+).* public ([A-Za-z]+)$" "\\1;\\2" parts
               "${declaration}")
        list(GET parts 0 visitor)
        list(GET parts 1 base)
        list(APPEND visitors ${visitor})
    endforeach()
endforeach()
list(JOIN visitors ", " visitors)
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT "#pragma once

// Made by the build from the headers of the scheme's folder: the visitors they declare.

@includes@
using TSchemeVisitorBase = @base@;
template <template <class...> class TList> using TSchemeVisitors = TList<@visitors@>;
")
