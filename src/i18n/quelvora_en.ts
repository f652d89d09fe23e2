<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Quelvora</name>
    <message>
        <source>Cargando</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Ups!</source>
        <translation>Oops!</translation>
    </message>
    <message>
        <source>Parece que ha habido algún problema. Vuelve a intentarlo en un rato</source>
        <translation>Something seems to have gone wrong. Please try again in a while</translation>
    </message>
    <message>
        <source>No se ha podido cargar la lista.</source>
        <translation>The list could not be loaded.</translation>
    </message>
    <message>
        <source>No hay conexión.</source>
        <translation>No connection.</translation>
    </message>
    <message>
        <source>El servicio no responde.</source>
        <translation>The service is not responding.</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error.</source>
        <translation>The service returned an error.</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza.</source>
        <translation>The service&apos;s certificate is not trusted.</translation>
    </message>
    <message>
        <source>Reintentar</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Sin conexión: lo descargado el %1</source>
        <translation>Offline: downloaded on %1</translation>
    </message>
    <message>
        <source>Prevención Quelvora</source>
        <translation>Prevención Quelvora</translation>
    </message>
    <message>
        <source>Prevención de riesgos laborales</source>
        <translation>Occupational risk prevention</translation>
    </message>
    <message>
        <source>Noticias</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Publicaciones</source>
        <translation>Publications</translation>
    </message>
    <message>
        <source>Preguntas</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Preguntas frecuentes</source>
        <translation>Frequently asked questions</translation>
    </message>
    <message>
        <source>Contacto</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>fuente:</source>
        <translation>source:</translation>
    </message>
    <message>
        <source>No hay noticias disponibles</source>
        <translation>No news available</translation>
    </message>
    <message>
        <source>Ajustes noticias</source>
        <translation>News settings</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abrir en el navegador</source>
        <translation>Open in the browser</translation>
    </message>
    <message>
        <source>Ajusta las noticias en función de tu encuadre</source>
        <translation>Adjust the news to your region and sector</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Comunidad:</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>Comunidades</source>
        <translation>Regions</translation>
    </message>
    <message>
        <source>Debes seleccionar la comunidad</source>
        <translation>You need to select the region</translation>
    </message>
    <message>
        <source>Ningún Resultado</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>Provincia:</source>
        <translation>Province:</translation>
    </message>
    <message>
        <source>Provincias</source>
        <translation>Provinces</translation>
    </message>
    <message>
        <source>Resetear las noticias y volver a traerlas todas en función de mi nuevo encuadre</source>
        <translation>Reset the news and fetch it all again for my new region and sector</translation>
    </message>
    <message>
        <source>Resetear noticias</source>
        <translation>Reset news</translation>
    </message>
    <message>
        <source>Sector:</source>
        <translation>Sector:</translation>
    </message>
    <message>
        <source>Sectores</source>
        <translation>Sectors</translation>
    </message>
    <message>
        <source>Todas las comunidades</source>
        <translation>All regions</translation>
    </message>
    <message>
        <source>Todas las provincias</source>
        <translation>All provinces</translation>
    </message>
    <message>
        <source>Todas los sectores</source>
        <translation>All sectors</translation>
    </message>
    <message>
        <source>Todos los sectores</source>
        <translation>All sectors</translation>
    </message>
    <message>
        <source>*** Todas las comunidades ***</source>
        <translation>*** All regions ***</translation>
    </message>
    <message>
        <source>*** Todas las provincias ***</source>
        <translation>*** All provinces ***</translation>
    </message>
    <message>
        <source>*** Todos los sectores ***</source>
        <translation>*** All sectors ***</translation>
    </message>
    <message>
        <source>ATENCIÓN</source>
        <translation>ATTENTION</translation>
    </message>
    <message>
        <source>Abrir en el visor del sistema</source>
        <translation>Open in the system viewer</translation>
    </message>
    <message>
        <source>CNAE</source>
        <translation>CNAE (activity code)</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Consulta*</source>
        <translation>Your enquiry*</translation>
    </message>
    <message>
        <source>Correo electrónico</source>
        <translation>Email address</translation>
    </message>
    <message>
        <source>El mensaje es demasiado largo para abrirlo en el programa de correo. Acorta la consulta e inténtalo de nuevo.</source>
        <translation>The message is too long to open in your mail program. Shorten your enquiry and try again.</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Este documento no se puede mostrar aquí.</source>
        <translation>This document cannot be shown here.</translation>
    </message>
    <message>
        <source>Formulario de contacto</source>
        <translation>Contact form</translation>
    </message>
    <message>
        <source>Ir a la publicación</source>
        <translation>Go to the publication</translation>
    </message>
    <message>
        <source>No hay FAQ disponibles</source>
        <translation>No FAQs available</translation>
    </message>
    <message>
        <source>No hay publicaciones disponibles</source>
        <translation>No publications available</translation>
    </message>
    <message>
        <source>No se puede enviar el email</source>
        <translation>The email cannot be sent</translation>
    </message>
    <message>
        <source>PUBLICACIONES</source>
        <translation>PUBLICATIONS</translation>
    </message>
    <message>
        <source>Seleccione la comunidad</source>
        <translation>Select the region</translation>
    </message>
    <message>
        <source>Sin resultados</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>Tamaño de la Empresa (nº trabajadores)</source>
        <translation>Company size (number of workers)</translation>
    </message>
    <message>
        <source>Debe introducir el correo electrónico</source>
        <translation>You need to enter your email address</translation>
    </message>
    <message>
        <source>El formato del email no es correcto</source>
        <translation>The email address is not in a valid format</translation>
    </message>
    <message>
        <source>Debe introducir el tamaño de la empresa</source>
        <translation>You need to enter the company size</translation>
    </message>
    <message>
        <source>Debe introducir el CNAE</source>
        <translation>You need to enter the CNAE code</translation>
    </message>
    <message>
        <source>Debe introducir la comunidad</source>
        <translation>You need to select the region</translation>
    </message>
    <message>
        <source>Debe introducir el motivo de la consulta</source>
        <translation>You need to enter the reason for your enquiry</translation>
    </message>
    <message>
        <source>¿Tienes dudas sobre la prevención de riesgos laborales en tu empresa? Cuéntanos tu caso con este formulario: el equipo técnico de la oficina estudiará tu consulta y te responderá por correo electrónico lo antes posible.</source>
        <translation>Do you have questions about occupational risk prevention at your company? Tell us about your case using this form: the office&apos;s technical team will look into your enquiry and reply by email as soon as possible.</translation>
    </message>
    <message>
        <source>Desliza para actualizar</source>
        <translation>Pull to refresh</translation>
    </message>
    <message>
        <source>Suelta para actualizar</source>
        <translation>Release to refresh</translation>
    </message>
    <message>
        <source>Actualizando</source>
        <translation>Refreshing</translation>
    </message>
    <message>
        <source>Actualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Volver</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Plegada</source>
        <translation>Collapsed</translation>
    </message>
    <message>
        <source>Desplegada</source>
        <translation>Expanded</translation>
    </message>
    <message>
        <source>Ampliar imagen</source>
        <translation>Enlarge picture</translation>
    </message>
    <message>
        <source>Comunidad autónoma</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Mensaje preparado</source>
        <translation>Message ready</translation>
    </message>
    <message>
        <source>Tu consulta está lista en tu programa de correo. Envíala desde allí.</source>
        <translation>Your enquiry is ready in your mail program. Send it from there.</translation>
    </message>
    <message>
        <source>Escribe a %1.</source>
        <translation>Write to %1.</translation>
    </message>
    <message>
        <source>Copiar mensaje</source>
        <translation>Copy message</translation>
    </message>
    <message>
        <source>Todas las noticias</source>
        <translation>All news</translation>
    </message>
    <message>
        <source>obligatorio</source>
        <translation>required</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Software libre bajo la licencia GNU GPL, versión 3 o posterior (GPL-3.0-or-later)</source>
        <translation>Free software under the GNU GPL licence, version 3 or later (GPL-3.0-or-later)</translation>
    </message>
    <message>
        <source>Servicio: %1</source>
        <translation>Service: %1</translation>
    </message>
    <message>
        <source>Muestra los atajos de teclado y «Acerca de»</source>
        <translation>Shows the keyboard shortcuts and “About”</translation>
    </message>
    <message>
        <source>Vuelve a cargar la lista o la página a la vista</source>
        <translation>Reloads the list or the page in view</translation>
    </message>
    <message>
        <source>Lleva al campo de búsqueda de la pantalla</source>
        <translation>Goes to the screen’s search field</translation>
    </message>
    <message>
        <source>Vuelve a la pantalla anterior o cierra la que está encima</source>
        <translation>Goes back to the previous screen or closes the one on top</translation>
    </message>
    <message>
        <source>Cierra el navegador o el visor</source>
        <translation>Closes the browser or the viewer</translation>
    </message>
    <message>
        <source>Muestra esa pestaña desde su primera pantalla</source>
        <translation>Shows that tab from its first screen</translation>
    </message>
    <message>
        <source>Muestra la pestaña siguiente</source>
        <translation>Shows the next tab</translation>
    </message>
    <message>
        <source>Muestra la pestaña anterior</source>
        <translation>Shows the previous tab</translation>
    </message>
    <message>
        <source>Agranda el texto; también Ctrl y la rueda del ratón hacia arriba</source>
        <translation>Makes the text larger; Ctrl and the mouse wheel up do too</translation>
    </message>
    <message>
        <source>Reduce el texto; también Ctrl y la rueda del ratón hacia abajo</source>
        <translation>Makes the text smaller; Ctrl and the mouse wheel down do too</translation>
    </message>
    <message>
        <source>Devuelve el texto a su tamaño normal</source>
        <translation>Returns the text to its normal size</translation>
    </message>
    <message>
        <source>Cierra la aplicación</source>
        <translation>Quits the app</translation>
    </message>
    <message>
        <source>Atajos de teclado</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>El servicio ha devuelto un error: lo descargado el %1</source>
        <translation>The service returned an error: downloaded on %1</translation>
    </message>
    <message>
        <source>El servicio no responde: lo descargado el %1</source>
        <translation>The service is not responding: downloaded on %1</translation>
    </message>
    <message>
        <source>El certificado del servicio no es de confianza: lo descargado el %1</source>
        <translation>The service&apos;s certificate is not trusted: downloaded on %1</translation>
    </message>
    <message>
        <source>Copiar enlace</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Más opciones</source>
        <translation>More options</translation>
    </message>
    <message>
        <source>Enlace copiado</source>
        <translation>Link copied</translation>
    </message>
    <message>
        <source>Mensaje copiado</source>
        <translation>Message copied</translation>
    </message>
    <message>
        <source>Abre el menú de una noticia o publicación: copiar su enlace o abrirla en el navegador</source>
        <translation>Opens a news item’s or a publication’s menu: copy its link or open it in the browser</translation>
    </message>
</context>
</TS>
