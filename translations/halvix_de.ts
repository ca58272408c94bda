<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Halvix</name>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="102"/>
        <source>The author settings have %1 line(s), but the author name and five rules need 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="112"/>
        <source>Line %1 of the author settings, &quot;%2&quot;, is not a rule flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="125"/>
        <source>Allow loader, to peek the riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="126"/>
        <source>Allow loader, to choose depend clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="127"/>
        <source>Allow Fifty-fifty helper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="128"/>
        <source>Allow One Letter helper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="129"/>
        <source>Allow 1 UP helper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="20"/>
        <source>the header: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="21"/>
        <location filename="../src/core/riddleexchange.cpp" line="531"/>
        <source>row %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="27"/>
        <source>the field that starts here is longer than %1 bytes, far more than a document can store in a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="65"/>
        <location filename="../src/core/csv.cpp" line="90"/>
        <source>a closing quote must be followed by a comma or a line break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="73"/>
        <source>the quoted field that starts here never ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="98"/>
        <source>a double quote inside a field needs the whole field in double quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="32"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="40"/>
        <source>Cannot write file &quot;%1&quot;. %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="42"/>
        <source>. The previous file is unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="80"/>
        <source>System error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="369"/>
        <source>It is a symbolic link to &quot;%1&quot;, a file that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="378"/>
        <source>The file already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="437"/>
        <source>The previous file could not be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="440"/>
        <source>; it is kept as &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="444"/>
        <source>Cannot write file &quot;%1&quot;. %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="502"/>
        <source>It is not a regular file (a named pipe, a device or a socket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/documentwriter.cpp" line="517"/>
        <source>The file is being used by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="25"/>
        <source>cannot read %1 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="49"/>
        <source>it is not a regular file (a named pipe, a device or a folder)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="90"/>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="91"/>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="100"/>
        <source>%1 %2 is too large: %3, where at most %4 is read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="111"/>
        <source>%1 %2 is too large: more than %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="137"/>
        <location filename="../src/core/inputfile.cpp" line="146"/>
        <source>the first line of %1 %2 is longer than %3 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="14"/>
        <source>the riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="15"/>
        <source>the clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="85"/>
        <source>&quot;%1&quot; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="92"/>
        <source>Riddle or Clue cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="94"/>
        <location filename="../src/core/riddledocument.cpp" line="100"/>
        <location filename="../src/core/sourcetext.cpp" line="158"/>
        <source> holds </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="96"/>
        <source>; a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="102"/>
        <location filename="../src/core/riddleexchange.cpp" line="472"/>
        <location filename="../src/core/riddleexchange.cpp" line="743"/>
        <location filename="../src/core/sourcetext.cpp" line="167"/>
        <source>, which the document&apos;s code page cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="105"/>
        <source> holds U+0000, which a document cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="107"/>
        <source>%1 takes %2 bytes in the document, more than the %3 a text can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="155"/>
        <source>The password is longer than %1 characters (it has %2): the password prompt of the open takes no more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="162"/>
        <source>A password of %1 characters would leave the document unenciphered: the cipher moves each character as many places as the password has characters, and %1 places bring every character back to itself. Please choose a password of another length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="179"/>
        <source>File %1 holds no records, probably file is corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="183"/>
        <source>Password is incorrect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="186"/>
        <source>File %1 carries no author settings, probably file is corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="201"/>
        <source>File %1 is too large to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="201"/>
        <source>a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="203"/>
        <source>a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="205"/>
        <source>a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="207"/>
        <source>an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="209"/>
        <source>an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="220"/>
        <source>the document can take only %1 more riddles (at most %2 in all)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="224"/>
        <source>a document holds at most %1 riddles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="265"/>
        <source>the document must be an object, not an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="273"/>
        <source>the key &quot;%1&quot; appears twice in this object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="322"/>
        <source>must be %1, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="329"/>
        <source>unknown key &quot;%1&quot; (known keys: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="352"/>
        <source>must hold five booleans, not %1 values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="367"/>
        <source>the key &quot;riddles&quot; is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="400"/>
        <location filename="../src/core/riddleexchange.cpp" line="405"/>
        <location filename="../src/core/riddleexchange.cpp" line="407"/>
        <location filename="../src/core/riddleexchange.cpp" line="421"/>
        <location filename="../src/core/riddleexchange.cpp" line="510"/>
        <location filename="../src/core/riddleexchange.cpp" line="593"/>
        <location filename="../src/core/riddleexchange.cpp" line="654"/>
        <location filename="../src/core/riddlefile.cpp" line="74"/>
        <source>riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="400"/>
        <location filename="../src/core/riddleexchange.cpp" line="411"/>
        <location filename="../src/core/riddleexchange.cpp" line="413"/>
        <location filename="../src/core/riddleexchange.cpp" line="422"/>
        <location filename="../src/core/riddleexchange.cpp" line="512"/>
        <location filename="../src/core/riddleexchange.cpp" line="594"/>
        <location filename="../src/core/riddleexchange.cpp" line="654"/>
        <location filename="../src/core/riddlefile.cpp" line="77"/>
        <source>clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="434"/>
        <source>must be a whole number from -2147483648 to 2147483647</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="445"/>
        <source>a riddle holds at most %1 extra sub-items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="464"/>
        <source>the extra sub-item holds U+0000, which a document cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="470"/>
        <source>the extra sub-item holds </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="475"/>
        <source>the extra sub-item takes %1 bytes in the document, more than the %2 a text can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="507"/>
        <source>the CSV is empty; its first line must be the header riddle,clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="518"/>
        <source>the first line must be the header riddle,clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="524"/>
        <source>row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="535"/>
        <source>expected 2 fields (riddle,clue), found %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="684"/>
        <source>the text that starts here is longer than %1 bytes, far more than a document can store in a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="708"/>
        <source>%1: riddles are read from a .csv or a .json file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="710"/>
        <location filename="../src/core/riddleexchange.cpp" line="718"/>
        <source>the input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="727"/>
        <source>the author name holds a line break; it is a single line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="736"/>
        <source>the author name holds U+0000, which a document cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="741"/>
        <source>the author name holds </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="749"/>
        <source>the author settings with this name takes %1 bytes in the document, more than the %2 a text can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="44"/>
        <source>The document holds %1 riddles, but a document can hold at most %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="52"/>
        <source>The author settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="53"/>
        <source>Riddle %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="57"/>
        <source>%1 has %2 texts, but an entry can hold at most %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="66"/>
        <source>%1: the %2 is %3 characters long, but a text can hold at most %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="76"/>
        <source>settings text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="137"/>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="148"/>
        <source>File %1 ends in the middle of a record, probably file is corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="200"/>
        <source>File %1 has invalid signature, probably file is corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="271"/>
        <location filename="../src/core/riddlefile.cpp" line="281"/>
        <source>File %1 is probably not exist or the file is being used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="287"/>
        <source>Cannot open file &quot;%1&quot;. The file is being used by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="292"/>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file (a named pipe, a device or a socket), so it holds no document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="299"/>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/riddlefile.cpp" line="307"/>
        <source>File %1 is too large to open: %2 MB, where a document Halvix opens has at most %3 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/sourcetext.cpp" line="81"/>
        <source>the input is not valid UTF-8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/sourcetext.cpp" line="154"/>
        <source>a character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/core/sourcetext.cpp" line="164"/>
        <source>, which a document cannot store</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tfutama</name>
    <message>
        <location filename="../src/window/uutama.ui" line="8"/>
        <location filename="../src/window/uutama.ui" line="266"/>
        <location filename="../src/window/uutama.ui" line="274"/>
        <source>Halvix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="14"/>
        <source>Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="19"/>
        <source>Riddle : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="25"/>
        <source>Clue :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="31"/>
        <source>Type the riddle here, only alphanumeric and space are allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="43"/>
        <location filename="../src/window/uutama.ui" line="122"/>
        <location filename="../src/window/uutama.ui" line="162"/>
        <source>PEEK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="44"/>
        <source>Check if &quot;Riddle&quot; text is correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="50"/>
        <source>Type here the Riddle clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="59"/>
        <location filename="../src/window/uutama.cpp" line="125"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="60"/>
        <source>Add the riddle into riddle list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="66"/>
        <location filename="../src/window/uutama.cpp" line="126"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="67"/>
        <source>Clear input content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="73"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="74"/>
        <source>Cancel current editing progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="82"/>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="87"/>
        <source>Name : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="93"/>
        <source>Rule :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="99"/>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="104"/>
        <source>Change To : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="116"/>
        <source>Type here if you want to change the author password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="123"/>
        <source>Check if &quot;Change To&quot; password is correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="130"/>
        <source>Enter author name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="136"/>
        <source>Choose author rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="143"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="144"/>
        <source>Save the author configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="150"/>
        <source>Type here the last used author password to save the author setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="163"/>
        <source>Check if &quot;Confirm Password&quot; password is correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="170"/>
        <source>Riddle list, double click to edit a riddle or push DEL to delete it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="187"/>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="192"/>
        <location filename="../src/window/uutama.ui" line="316"/>
        <source>Create new Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="202"/>
        <source>Load existing Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="212"/>
        <source>Save current edited Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="222"/>
        <source>Save current edited Halvix Document into a new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="232"/>
        <source>Little directions of how to use this tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="242"/>
        <source>About this tool creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="259"/>
        <location filename="../src/window/uutama.ui" line="289"/>
        <source>:/halvix/gallows.svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="268"/>
        <source>color: #00ff00;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="276"/>
        <source>color: #0000ff;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="282"/>
        <source>R I D D L E    C R E A T O R    F O R    T H E    L O A D E R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="302"/>
        <source>:/halvix/notepad.svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="308"/>
        <location filename="../src/window/uutama.cpp" line="144"/>
        <source>New Riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="310"/>
        <location filename="../src/window/uutama.ui" line="337"/>
        <source>color: #ff0000;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="329"/>
        <source>:/halvix/openfolder.svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="335"/>
        <location filename="../src/window/uutama.cpp" line="145"/>
        <source>Load Riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="343"/>
        <source>Open Existing Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="349"/>
        <source>pm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="358"/>
        <location filename="../src/window/uutama.ui" line="381"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="359"/>
        <location filename="../src/window/uutama.ui" line="382"/>
        <source>F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="363"/>
        <location filename="../src/window/uutama.ui" line="386"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="364"/>
        <location filename="../src/window/uutama.ui" line="387"/>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="368"/>
        <source>Import riddles…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="369"/>
        <source>Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="371"/>
        <source>Add the riddles of a CSV or JSON file to the riddle list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="374"/>
        <source>Export riddles…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="375"/>
        <source>Ctrl+E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="377"/>
        <source>Write the listed riddles, readable by anyone, to a CSV or JSON file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.ui" line="400"/>
        <source>Halvix %1, riddle documents for the loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/helpwindow.cpp" line="16"/>
        <source>Halvix Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/helpwindow.cpp" line="18"/>
        <source>User guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/riddlemodel.cpp" line="46"/>
        <location filename="../src/window/uutama.cpp" line="121"/>
        <source>Riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/riddlemodel.cpp" line="47"/>
        <location filename="../src/window/uutama.cpp" line="124"/>
        <source>Clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="30"/>
        <location filename="../src/window/uutama_documents.cpp" line="53"/>
        <location filename="../src/window/uutama_documents.cpp" line="65"/>
        <location filename="../src/window/uutama_documents.cpp" line="76"/>
        <source>Load Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="39"/>
        <source>The %1 holds the character &quot;%2&quot; (U+%3), which a riddle document cannot store. Please remove it or type another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="54"/>
        <source>author name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="59"/>
        <source>The author name has %1 characters, too many for a document: its settings can hold at most %2 bytes in all. Please shorten it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="83"/>
        <source>Halvix Document (*.rdz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="117"/>
        <location filename="../src/window/uutama_documents.cpp" line="172"/>
        <location filename="../src/window/uutama_documents.cpp" line="182"/>
        <location filename="../src/window/uutama_documents.cpp" line="192"/>
        <location filename="../src/window/uutama_documents.cpp" line="200"/>
        <source>Save Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="118"/>
        <source>Please add at least one riddle to continue saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="127"/>
        <source>Save Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="128"/>
        <source>The document has no password, so anyone can read its riddles in the file. Save it without a password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/ufungsi.cpp" line="142"/>
        <source>Save Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="122"/>
        <source>Riddle, shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="123"/>
        <source>Peek at the riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="127"/>
        <source>Cancel editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="128"/>
        <source>Author name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="129"/>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="130"/>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="131"/>
        <source>New password, shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="132"/>
        <source>Peek at the new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="133"/>
        <source>Last used password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="134"/>
        <source>Last used password, shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="135"/>
        <source>Peek at the last used password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="136"/>
        <source>Save the author settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="137"/>
        <source>Riddle list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="138"/>
        <source>New document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="139"/>
        <source>Open document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="140"/>
        <source>Save document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="141"/>
        <source>Save document as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="142"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="143"/>
        <location filename="../src/window/uutama_documents.cpp" line="116"/>
        <source>About Halvix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="146"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="147"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="372"/>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama.cpp" line="373"/>
        <source>Save changes to the riddle document?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="41"/>
        <source>Load Halvix Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="48"/>
        <source>Enter Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="49"/>
        <source>Please Enter password to open </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="54"/>
        <source>The password has %1 characters, but a document&apos;s password has at most %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="66"/>
        <source>The password holds a character that a document cannot use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="77"/>
        <source>The document could not be opened: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="91"/>
        <source>New Document Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="92"/>
        <source>You have made change, do you want to save it first before create a new one ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="117"/>
        <source>Halvix %1
Prepares riddle documents for the loader, a word-guessing game.

Licence: GNU General Public License, version 3 or later.
Qt %2 (built with Qt %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="129"/>
        <source>Drop Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="135"/>
        <source>Please finish or cancel editing the riddle first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="137"/>
        <source>Please drop one document at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="142"/>
        <source>Only a Halvix document (.rdz) or riddles in a .csv or .json file can be dropped here; %1 is none of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="173"/>
        <source>Make sure you have enter correct last used password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="183"/>
        <source>The new password holds a character that a document cannot store (its character number %1). Please type another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="214"/>
        <source>Save Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_documents.cpp" line="215"/>
        <source>Setting saved successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="19"/>
        <source>Import Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="20"/>
        <source>Export Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="23"/>
        <source>Row %1 (line %2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="34"/>
        <source>Import Riddles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="35"/>
        <source>Riddles (*.csv *.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="46"/>
        <source>The list already holds %1 riddles, as many as a document can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="58"/>
        <source>%1 of the %2 rows of %3 cannot be imported, so nothing was imported:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="66"/>
        <source>
and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="70"/>
        <source>%1 holds no riddles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="86"/>
        <source>There are no riddles to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="89"/>
        <source>Export Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="90"/>
        <source>The exported file will hold the riddles and their clues in plain text, readable by anyone who has the file. Export them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_exchange.cpp" line="98"/>
        <source>Export Riddles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="38"/>
        <source>riddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="39"/>
        <source>clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="44"/>
        <source>Riddle or Clue cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="51"/>
        <source>The riddle holds %1, which a riddle cannot hold: a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="58"/>
        <source>The %1 would take %2 bytes in the document, but a text can hold at most %3. Please shorten it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="67"/>
        <source>Add Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="184"/>
        <source>Do you really want to delete %1 selected riddle(s) ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/uutama_riddles.cpp" line="186"/>
        <source>Delete Riddle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>halvix</name>
    <message>
        <location filename="../src/window/halvix.cpp" line="19"/>
        <source>Usage: halvix [FILE.rdz]
Prepares riddle documents for the loader, a word-guessing game.

  FILE.rdz     open this document, asking for its password, as Load Riddle does
  --help       show this help
  --version    show the version

Qt&apos;s own options (such as -platform or -style) are taken by Qt before these.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/halvix.cpp" line="69"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/halvix.cpp" line="70"/>
        <source>halvix: %1
Try &apos;halvix --help&apos;.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/window/halvix.cpp" line="75"/>
        <source>halvix: one document at a time
Try &apos;halvix --help&apos;.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>halvix-doc</name>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="80"/>
        <source>Shows this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="92"/>
        <source>Take the password from the first line of PATH (- for standard input); without it the password is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="120"/>
        <source>cannot write to standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="127"/>
        <source>--no-password and --password-file cannot go together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="135"/>
        <source>Password for the new document %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="137"/>
        <source>Password for %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="144"/>
        <source>the password is empty, so anyone could read the riddles of the document; give --no-password to create it so all the same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="170"/>
        <source>--format must be text, json or csv, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="191"/>
        <source>The password opens %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="199"/>
        <source>create needs --from INPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="201"/>
        <source>--from %1: the input must be a .json or a .csv file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="207"/>
        <source>--rules must be five digits 0 or 1, such as 10100, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="217"/>
        <source>File %1 already exists; add --force to replace it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="224"/>
        <source>Please add at least one riddle to continue saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="247"/>
        <source>Created %1 with %2 riddle
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="248"/>
        <source>Created %1 with %2 riddles
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="260"/>
        <source>print the author settings and every riddle with its clue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="262"/>
        <source>Prints the document FILE: the author name, the five rules, the riddle count stored in the author settings, and each riddle in plain text with its clue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="266"/>
        <location filename="../src/halvix-doc/commands.cpp" line="286"/>
        <source>asked on the terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="269"/>
        <source>text (a listing, the default), json, or csv (riddle,clue rows).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="273"/>
        <source>JSON: {&quot;author&quot;: &quot;...&quot;, &quot;riddleCount&quot;: 3, &quot;riddles&quot;: [{&quot;clue&quot;: &quot;...&quot;, &quot;extraSubItems&quot;: [], &quot;imageIndex&quot;: 0, &quot;riddle&quot;: &quot;...&quot;}], &quot;rules&quot;: [true, false, true, false, false]}, keys in alphabetical order.
Line breaks in clues are written as \n. Output is UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="281"/>
        <source>tell whether the password opens the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="282"/>
        <source>Tells whether the password opens the document FILE: exit status 0 when it does, 1 when it does not, 2 when the document cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="295"/>
        <source>build a document from a JSON or CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="296"/>
        <source>Builds the document FILE from INPUT, byte for byte as the window saves the same riddles, author settings and password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="301"/>
        <source>A .json file in the shape that show --format json prints (its author and rules are used unless the options give them; riddleCount is not read: the count is that of the riddles), or a .csv file with the header riddle,clue and one row per riddle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="309"/>
        <source>asked twice on the terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="311"/>
        <source>Create the document without a password: its riddles are then stored readable by anyone. An empty password is refused without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="317"/>
        <source>The author name (default: from the JSON, else empty).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="321"/>
        <source>Five digits 0 or 1, one per rule in the window&apos;s order (default: from the JSON, else 00000).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="327"/>
        <source>Replace FILE if it exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="329"/>
        <source>Rules:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="330"/>
        <source>

A riddle is made of the letters A to Z, a to z and the digits 0 to 9; a clue is not empty and may span lines. Texts are UTF-8 and must fit the document&apos;s code page (Windows-1252); a character that does not is refused with its line and column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="363"/>
        <source>The document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="373"/>
        <source>Usage: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="379"/>
        <source>Usage: halvix-doc COMMAND [OPTIONS]
Reads, checks and creates Halvix riddle documents (.rdz).

Commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="386"/>
        <source>
  halvix-doc COMMAND --help   describes a command
  halvix-doc --version        prints the version

The password is read from --password-file PATH (its first line; - for standard input) or asked
on the terminal without echo. It is never taken on the command line.

Exit status: 0 success, 1 the password does not open the document, 2 the document cannot be
read or written, 64 wrong usage or input that cannot be used.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="420"/>
        <source>unknown option &apos;%1&apos; for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="424"/>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="430"/>
        <source>a password is never taken on the command line, where others can see it; use --password-file PATH or let the tool ask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="436"/>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="441"/>
        <source>%1 needs the document FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="443"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="449"/>
        <source>a command is needed: show, check or create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="463"/>
        <source>unknown command &apos;%1&apos;; the commands are show, check and create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="23"/>
        <source>Author: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="24"/>
        <source>Rules:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="27"/>
        <source>Riddle count in the settings: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="29"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="30"/>
        <source>Riddles: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="35"/>
        <source>   (no clue)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="38"/>
        <source>   image index: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="40"/>
        <source>   sub-item %1:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="27"/>
        <source>no terminal to ask for the password on; give it with --password-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="38"/>
        <source>cannot read the password from the terminal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="45"/>
        <source>the password is longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="59"/>
        <source>the password on standard input is longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="65"/>
        <source>cannot read the password from standard input: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="73"/>
        <location filename="../src/halvix-doc/password.cpp" line="96"/>
        <location filename="../src/halvix-doc/password.cpp" line="105"/>
        <source>the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="77"/>
        <source>Password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="84"/>
        <source>the password file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="93"/>
        <source>Type the password again: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="95"/>
        <source>the two passwords typed differ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
