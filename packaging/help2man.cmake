# Makes a program's manual page from its --help and --version with help2man,
# with the sections of an include file, and compresses it for installing:
#   cmake -DHELP2MAN=... -DPROGRAM=... -DINCLUDE=x.h2m -DOUTPUT=x.1
#         -DEPOCH=seconds -P help2man.cmake    -> x.1 and x.1.gz
# The help is read in the C.UTF-8 locale, so that defaults the program takes
# from the user's locale read the same in every build, and Chinese terms stay
# UTF-8. EPOCH dates the page (help2man honours SOURCE_DATE_EPOCH).
set(ENV{LC_ALL} C.UTF-8)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
execute_process(
  COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --include=${INCLUDE}
          --output=${OUTPUT} ${PROGRAM}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man could not make ${OUTPUT} from ${PROGRAM}")
endif()
# -n: no name or time stamp in the header, so equal pages give equal files.
execute_process(COMMAND gzip -9 -n -f -k ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()
