# cmake -DINPUT=FILE -DOUTPUT=FILE -P copy-with-crlf.cmake
# Copies a text file with CR LF line ends, for the Windows distribution: older Notepads show a
# file with bare LF line ends as one long line.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
