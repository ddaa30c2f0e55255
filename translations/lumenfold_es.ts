<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Canvas</name>
    <message>
        <source>Creation</source>
        <translation>Creación</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>The picture could not be put on the clipboard; another program may be holding it. Try again in a moment, or save the creation with Save JPG and attach that file to your message.</source>
        <translation>No se ha podido poner la imagen en el portapapeles; puede que otro programa lo esté usando. Vuelva a intentarlo dentro de un momento, o guarde la creación con «Guardar JPG» y adjunte ese archivo a su mensaje.</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1 in %2.</source>
        <translation>No se ha podido guardar la imagen como %1 en %2.</translation>
    </message>
    <message>
        <source>Lumenfold Copy to Clipboard</source>
        <translation>Lumenfold – Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Your Lumenfold creation is now on the clipboard. Start a new message in your e-mail program and paste the picture into it (Ctrl+V, or the Paste command of your e-mail program).

Some e-mail programs do not take pasted pictures. Then press Save JPG to save the creation as a JPEG file, and attach that file to your message instead. That way you can also send several creations in one message. The JPEG quality on the Options screen decides how large the saved file is.</source>
        <translation>Su creación de Lumenfold ya está en el portapapeles. Cree un mensaje nuevo en su programa de correo electrónico y pegue en él la imagen (Ctrl+V, o la orden Pegar de su programa de correo).

Algunos programas de correo no admiten imágenes pegadas. En ese caso, pulse «Guardar JPG» para guardar la creación como archivo JPEG y adjunte ese archivo a su mensaje. Así también puede enviar varias creaciones en un solo mensaje. La calidad JPEG de la pantalla Opciones determina el tamaño del archivo guardado.</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The picture could not be saved in %1.</source>
        <translation>No se ha podido guardar la imagen en %1.</translation>
    </message>
    <message>
        <source>It could not be drawn.</source>
        <translation>No se ha podido dibujar.</translation>
    </message>
    <message>
        <source>Save Hi-Res JPG</source>
        <translation>Guardar JPG HD</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>Guardar JPG</translation>
    </message>
    <message>
        <source>JPG files</source>
        <translation>Archivos JPG</translation>
    </message>
    <message>
        <source>Saved %1 in %2</source>
        <translation>%1 guardado en %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a link to another file, and no file of its own could be made in its place: %2</source>
        <translation>%1 es un enlace a otro archivo, y no se ha podido crear un archivo propio en su lugar: %2</translation>
    </message>
    <message>
        <source>No file was named</source>
        <translation>No se ha indicado ningún archivo</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>no folder was named</source>
        <translation>no se ha indicado ninguna carpeta</translation>
    </message>
    <message>
        <source>The folder %1 could not be made: %2.</source>
        <translation>No se ha podido crear la carpeta %1: %2.</translation>
    </message>
    <message>
        <source>%1 is there, but it is not a folder.</source>
        <translation>%1 existe, pero no es una carpeta.</translation>
    </message>
    <message>
        <source>No folder was named</source>
        <translation>No se ha indicado ninguna carpeta</translation>
    </message>
    <message>
        <source>The picture could not be encoded (%1)</source>
        <translation>No se ha podido codificar la imagen (%1)</translation>
    </message>
    <message>
        <source>The picture has more scans than Lumenfold reads</source>
        <translation>La imagen tiene más pasadas de las que lee Lumenfold</translation>
    </message>
    <message>
        <source>It could not be read</source>
        <translation>No se ha podido leer</translation>
    </message>
    <message>
        <source>The picture has more pixels than Lumenfold reads</source>
        <translation>La imagen tiene más píxeles de los que lee Lumenfold</translation>
    </message>
    <message>
        <source>There is no picture to save</source>
        <translation>No hay ninguna imagen que guardar</translation>
    </message>
    <message>
        <source>There is no such image encoder</source>
        <translation>No existe ese codificador de imágenes</translation>
    </message>
    <message>
        <source>The picture was not drawn whole</source>
        <translation>La imagen no se ha dibujado entera</translation>
    </message>
    <message>
        <source>The picture could not be encoded</source>
        <translation>No se ha podido codificar la imagen</translation>
    </message>
</context>
<context>
    <name>Frames</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Please wait while we create our rapid response frame index for this group.</source>
        <translation>Espere mientras creamos el índice rápido de marcos de este grupo.</translation>
    </message>
    <message>
        <source>The frame group %1 is not a plain folder name</source>
        <translation>El grupo de marcos %1 no es un simple nombre de carpeta</translation>
    </message>
    <message>
        <source>The frame %1 is not in the pack of %2, or does not decode</source>
        <translation>El marco %1 no está en el paquete de %2 o no se puede decodificar</translation>
    </message>
    <message>
        <source>No frame of the list is chosen</source>
        <translation>No se ha elegido ningún marco de la lista</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Lumenfold Help</source>
        <translation>Ayuda de Lumenfold</translation>
    </message>
    <message>
        <source>Lumenfold found no web browser to show this page. You can open it in your browser yourself:</source>
        <translation>Lumenfold no ha encontrado ningún navegador web para mostrar esta página. Puede abrirla usted mismo en su navegador:</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>There is not enough memory to draw the picture</source>
        <translation>No hay memoria suficiente para dibujar la imagen</translation>
    </message>
</context>
<context>
    <name>Photo</name>
    <message>
        <source>Select Default Directory for your Digital Photos</source>
        <translation>Seleccionar la carpeta predeterminada de sus fotos digitales</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Mapa de bits</translation>
    </message>
    <message>
        <source>no file was named</source>
        <translation>no se ha indicado ningún archivo</translation>
    </message>
    <message>
        <source>its path is %1 bytes long, and Lumenfold can keep a photo&apos;s path of at most %2 bytes</source>
        <translation>su ruta tiene %1 bytes, y Lumenfold solo puede guardar la ruta de una foto de hasta %2 bytes</translation>
    </message>
    <message>
        <source>its decoding did not run</source>
        <translation>no se ha llegado a decodificar</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2.</source>
        <translation>No se ha podido abrir el archivo %1: %2.</translation>
    </message>
    <message>
        <source>its HEIF data does not decode (%1)</source>
        <translation>sus datos HEIF no se pueden decodificar (%1)</translation>
    </message>
    <message>
        <source>its %1 x %2 pixels are more than Lumenfold can hold</source>
        <translation>sus %1 x %2 píxeles son más de los que Lumenfold puede manejar</translation>
    </message>
    <message>
        <source>the HEIF library is not installed</source>
        <translation>la biblioteca HEIF no está instalada</translation>
    </message>
    <message>
        <source>the HEIF library failed</source>
        <translation>la biblioteca HEIF ha fallado</translation>
    </message>
    <message>
        <source>its HEIF image has no size</source>
        <translation>su imagen HEIF no tiene tamaño</translation>
    </message>
    <message>
        <source>its HEIF image decodes to no pixels</source>
        <translation>su imagen HEIF no da ningún píxel al decodificarla</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>no hay memoria suficiente para decodificarla</translation>
    </message>
    <message>
        <source>it is not a JPEG Lumenfold can decode</source>
        <translation>no es un JPEG que Lumenfold pueda decodificar</translation>
    </message>
    <message>
        <source>it is stored in more than %1 scans, more than any camera writes</source>
        <translation>está guardado en más de %1 pasadas, más de las que escribe cualquier cámara</translation>
    </message>
    <message>
        <source>its JPEG data does not decode (%1)</source>
        <translation>sus datos JPEG no se pueden decodificar (%1)</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 píxeles</translation>
    </message>
    <message>
        <source>its picture has no size</source>
        <translation>su imagen no tiene tamaño</translation>
    </message>
    <message>
        <source>its %1 are more than Lumenfold can hold</source>
        <translation>sus %1 son más de los que Lumenfold puede manejar</translation>
    </message>
    <message>
        <source>its picture of %1 is a shape no photo has</source>
        <translation>su imagen de %1 tiene una forma que ninguna foto tiene</translation>
    </message>
    <message>
        <source>decoding it would take more memory than Lumenfold allows a photo (1 GiB)</source>
        <translation>decodificarlo necesitaría más memoria de la que Lumenfold permite a una foto (1 GiB)</translation>
    </message>
    <message>
        <source>it is not a photo Lumenfold can read</source>
        <translation>no es una foto que Lumenfold pueda leer</translation>
    </message>
    <message>
        <source>there is not enough memory to reduce it</source>
        <translation>no hay memoria suficiente para reducirla</translation>
    </message>
    <message>
        <source>it is stored in more than 500 scans, more than any camera writes</source>
        <translation>está guardado en más de 500 pasadas, más de las que escribe cualquier cámara</translation>
    </message>
    <message>
        <source>it is not there, or Lumenfold may not read it</source>
        <translation>no existe, o Lumenfold no tiene permiso para leerlo</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than any photo (512 MiB)</source>
        <translation>es mayor que cualquier foto (512 MiB)</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>no se ha podido leer</translation>
    </message>
    <message>
        <source>it is not a PNG file</source>
        <translation>no es un archivo PNG</translation>
    </message>
    <message>
        <source>its PNG chunks are cut short or damaged</source>
        <translation>sus bloques PNG están cortados o dañados</translation>
    </message>
    <message>
        <source>the PNG decoder did not start</source>
        <translation>el decodificador PNG no se ha iniciado</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set is cut short</source>
        <translation>su conjunto de parámetros de secuencia HEVC está cortado</translation>
    </message>
    <message>
        <source>its HEVC data holds no sequence parameter set</source>
        <translation>sus datos HEVC no contienen ningún conjunto de parámetros de secuencia</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states more than 7 sub-layers</source>
        <translation>su conjunto de parámetros de secuencia HEVC indica más de 7 subcapas</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no parameter set number</source>
        <translation>su conjunto de parámetros de secuencia HEVC no indica ningún número de conjunto válido</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no chroma format</source>
        <translation>su conjunto de parámetros de secuencia HEVC no indica ningún formato de croma válido</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no picture size</source>
        <translation>su conjunto de parámetros de secuencia HEVC no indica ningún tamaño de imagen válido</translation>
    </message>
    <message>
        <source>its HEIF boxes do not fit in the file</source>
        <translation>sus cajas HEIF no caben en el archivo</translation>
    </message>
    <message>
        <source>its HEVC configuration is cut short</source>
        <translation>su configuración HEVC está cortada</translation>
    </message>
    <message>
        <source>its coded picture of %1 x %2 pixels is more than Lumenfold can hold</source>
        <translation>su imagen codificada de %1 x %2 píxeles es más de lo que Lumenfold puede contener</translation>
    </message>
    <message>
        <source>it has changed or gone since it was opened</source>
        <translation>ha cambiado o ya no está desde que se abrió</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 pulg.</translation>
    </message>
    <message>
        <source>Lumenfold Print</source>
        <translation>Lumenfold – Imprimir</translation>
    </message>
    <message>
        <source>The printable area of this paper cannot hold the %1 print at its true size.

Print it at %2? Its proportions are kept.</source>
        <translation>El área imprimible de este papel no admite la copia de %1 a su tamaño real.

¿Imprimirla en su lugar a %2? Se mantienen sus proporciones.</translation>
    </message>
    <message>
        <source>Printed %1 on %2</source>
        <translation>Impreso en %2: %1</translation>
    </message>
    <message>
        <source>%1 x %2 in (%3 x %4 cm)</source>
        <translation>%1 x %2 pulg. (%3 x %4 cm)</translation>
    </message>
    <message>
        <source>, reduced to %1% of the true size to fit the paper</source>
        <translation>, reducido al %1&#xa0;% del tamaño real para que quepa en el papel</translation>
    </message>
    <message>
        <source>, true size</source>
        <translation>, tamaño real</translation>
    </message>
    <message>
        <source>Lumenfold Print Preview</source>
        <translation>Lumenfold – Vista previa de impresión</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Saved a copy in My Projects; you are editing the copy, the original is kept as it was</source>
        <translation>Se ha guardado una copia en Mis proyectos; ahora está editando la copia y el original se queda como estaba</translation>
    </message>
    <message>
        <source>The project %1 could not be opened.

%2

Lumenfold leaves the file as it is.</source>
        <translation>No se ha podido abrir el proyecto %1.

%2

Lumenfold deja el archivo tal como está.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: its path is %2 bytes long, and Lumenfold can keep a photo&apos;s path of at most %3 bytes. Move the photo into a folder with a shorter path.</source>
        <translation>No se ha podido abrir la foto %1: su ruta tiene %2 bytes, y Lumenfold solo puede guardar la ruta de una foto de hasta %3 bytes. Mueva la foto a una carpeta con una ruta más corta.</translation>
    </message>
    <message>
        <source>A creation kept from the last run could not be restored: %1. The file %2 has been removed.</source>
        <translation>No se ha podido restaurar una creación guardada de la última sesión: %1. Se ha eliminado el archivo %2.</translation>
    </message>
    <message>
        <source>Lumenfold ended without saving the creation that was open. Restore it as it was?

No discards it.</source>
        <translation>Lumenfold se cerró sin guardar la creación que estaba abierta. ¿Restaurarla tal como estaba?

«No» la descarta.</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Lumenfold Delete Project</source>
        <translation>Lumenfold – Eliminar proyecto</translation>
    </message>
    <message>
        <source>Click YES to delete the project. Click NO to keep the project.</source>
        <translation>Haga clic en «Sí» para eliminar el proyecto. Haga clic en «No» para conservarlo.</translation>
    </message>
    <message>
        <source>It is far larger than any project file</source>
        <translation>Es mucho mayor que cualquier archivo de proyecto</translation>
    </message>
    <message>
        <source>It is not a project file Lumenfold saved</source>
        <translation>No es un archivo de proyecto guardado por Lumenfold</translation>
    </message>
    <message>
        <source>The project could not be saved in %1.</source>
        <translation>No se ha podido guardar el proyecto en %1.</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>A creation without a photo is not saved.</source>
        <translation>Una creación sin foto no se guarda.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: %2. The project opens without it.</source>
        <translation>No se pudo abrir la foto %1: %2. El proyecto se abre sin ella.</translation>
    </message>
    <message>
        <source>The file %1 beside the project could not be read: %2. The project opens from its own file alone: its texts as that file stores them, and its photo as stored, without the turn its camera recorded.</source>
        <translation>No se pudo leer el archivo %1 junto al proyecto: %2. El proyecto se abre solo desde su propio archivo: sus textos tal como ese archivo los guarda y su foto tal como está guardada, sin el giro que registró la cámara.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>it is %1 bytes long, not between the %2 and %3 of a recovery file</source>
        <translation>tiene %1 bytes, no entre los %2 y %3 de un archivo de recuperación</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>no es un archivo de recuperación de este programa</translation>
    </message>
    <message>
        <source>its project number is negative</source>
        <translation>su número de proyecto es negativo</translation>
    </message>
    <message>
        <source>the creation in it is damaged</source>
        <translation>la creación que contiene está dañada</translation>
    </message>
    <message>
        <source>the texts kept with it are damaged: %1</source>
        <translation>los textos guardados con él están dañados: %1</translation>
    </message>
</context>
<context>
    <name>Wallpaper</name>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1)</source>
        <translation>El escritorio muestra la creación como fondo de pantalla (%1)</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Establecer como fondo de pantalla</translation>
    </message>
    <message>
        <source>The desktop did not take the new wallpaper.</source>
        <translation>El escritorio no ha aceptado el nuevo fondo de pantalla.</translation>
    </message>
    <message>
        <source>The wallpaper of this desktop cannot be set from here.</source>
        <translation>El fondo de pantalla de este escritorio no se puede establecer desde aquí.</translation>
    </message>
    <message>
        <source>The picture is saved as
%1

Choose it as the desktop picture in your desktop&apos;s settings.</source>
        <translation>La imagen se ha guardado como
%1

Elíjala como fondo de pantalla en la configuración de su escritorio.</translation>
    </message>
    <message>
        <source>The wallpaper picture could not be written, so the desktop was left as it was.

%1
%2</source>
        <translation>No se ha podido escribir la imagen del fondo de pantalla, así que el escritorio se ha quedado como estaba.

%1
%2</translation>
    </message>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1) until you log out.

To keep it, put this in %2:

%3</source>
        <translation>El escritorio muestra la creación como fondo de pantalla (%1) hasta que cierre la sesión.

Para conservarla, añada esto en %2:

%3</translation>
    </message>
</context>
<context>
    <name>lumenfold::BackWindow</name>
    <message>
        <source>Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
    <message>
        <source>The Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
</context>
<context>
    <name>lumenfold::CreateScreen</name>
    <message>
        <source>Lumenfold Create</source>
        <translation>Lumenfold – Crear</translation>
    </message>
    <message>
        <source>The photo does not cover the frame&apos;s opening: press F to fill the frame</source>
        <translation>La foto no cubre la abertura del marco: pulse F para llenar el marco</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>lumenfold::FrameBrowserScreen</name>
    <message>
        <source>Lumenfold Frame Browser</source>
        <translation>Lumenfold – Selección de marco</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Marco %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Grupo %1</translation>
    </message>
    <message>
        <source>Frame browser</source>
        <translation>Selección de marco</translation>
    </message>
</context>
<context>
    <name>lumenfold::MainMenuScreen</name>
    <message>
        <source>Lumenfold Main</source>
        <translation>Lumenfold – Menú principal</translation>
    </message>
    <message>
        <source>Lumenfold main menu</source>
        <translation>Menú principal de Lumenfold</translation>
    </message>
    <message>
        <source>Reopen the last project</source>
        <translation>Volver a abrir el último proyecto</translation>
    </message>
</context>
<context>
    <name>lumenfold::OptionsScreen</name>
    <message>
        <source>Options Window</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
</context>
<context>
    <name>lumenfold::ProjectBrowserScreen</name>
    <message>
        <source>Lumenfold Project Browser</source>
        <translation>Lumenfold – Mis proyectos</translation>
    </message>
    <message>
        <source>Project %1</source>
        <translation>Proyecto %1</translation>
    </message>
    <message>
        <source>Return opens it; the menu key asks whether to delete it</source>
        <translation>Intro lo abre; la tecla de menú pregunta si se elimina</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mis proyectos</translation>
    </message>
</context>
<context>
    <name>lumenfold::TextEditorPopup</name>
    <message>
        <source>Text Object</source>
        <translation>Objeto de texto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
</context>
</TS>
